#include <windows.h>

#include <io.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "platform/console.h"
#include "platform/utf8_text.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// What a program streams as UTF-8, written to a console as UTF-16: a console
// shows that whatever its code page, where UTF-8 bytes come out garbled on
// some (wine's among them). A character cut between two writes waits for its
// rest.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    return c == '\n' && sync() != 0 ? traits_type::eof() : c;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    return sync() == 0 ? count : 0;
  }

  int sync() override {
    const std::size_t whole = Utf8WholeLength(pending_);
    const std::wstring wide = Widen(pending_.substr(0, whole));
    pending_.erase(0, whole);
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)
               ? 0
               : -1;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

// Puts a console buffer under a stream for the rest of the program, and gives
// the stream its own buffer back, flushed, as the program ends.
class ConsoleStream {
 public:
  ConsoleStream(std::ostream& stream, HANDLE console)
      : buffer_(console), stream_(stream), original_(stream.rdbuf(&buffer_)) {}
  ~ConsoleStream() {
    stream_.flush();
    stream_.rdbuf(original_);
  }
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;

 private:
  ConsoleBuffer buffer_;
  std::ostream& stream_;
  std::streambuf* original_;
};

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

int TerminalColumns(std::FILE* stream) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &info)) return 80;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

void UseUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  // Made here, after the standard streams, so they end before the streams'
  // own last flush.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(output)) {
    static ConsoleStream console_output(std::cout, output);
  }
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  if (IsConsole(errors)) {
    static ConsoleStream console_errors(std::cerr, errors);
  }
}

}  // namespace platform
