#include <windows.h>

#include <vector>

#include "platform/file_open.h"
#include "platform/profile.h"
#include "platform/scoped_file.h"
#include "platform/utf8_text.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// Texts are UTF-8 inside, and an ini file is taken byte for byte. The system
// reads a file without a byte-order mark through the ANSI code page, so its
// bytes are recovered from that reading and kept as UTF-8 when they are UTF-8;
// anything else (a file in the code page's own encoding) stays as decoded.
bool HasByteOrderMark(const std::string& path) {
  ScopedFile file(OpenFile(path, "rb"));
  if (!file) return false;
  unsigned char head[3] = {0, 0, 0};
  const std::size_t got = std::fread(head, 1, 3, file.get());
  bool utf16 = got >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
  bool utf8 = got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
  return utf16 || utf8;
}

// Drops a character that a cut to the buffer left incomplete at the end.
void DropIncompleteTail(std::string* bytes) {
  std::size_t lead = bytes->size();
  while (lead > 0 && IsUtf8Continuation((*bytes)[lead - 1])) --lead;
  if (lead == 0) return;
  if (bytes->size() - (lead - 1) < Utf8SequenceLength((*bytes)[lead - 1])) bytes->resize(lead - 1);
}

std::string FromAnsiReading(const std::wstring& wide, bool cut) {
  int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string bytes(size > 0 ? size : 0, '\0');
  BOOL lossy = FALSE;
  if (size > 0) {
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                        nullptr, &lossy);
  }
  if (cut) DropIncompleteTail(&bytes);
  bool utf8 = !lossy && (bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                              static_cast<int>(bytes.size()), nullptr, 0) > 0);
  return utf8 ? bytes : Narrow(wide);
}

}  // namespace

std::string ReadProfileString(const std::string& ini_path, const std::string& section,
                              const std::string& key, const std::string& default_value,
                              std::size_t buffer_size) {
  if (buffer_size == 0) return std::string();
  // Room for every byte of a value that may turn out to be UTF-8; the cut to
  // the caller's size is made on characters afterwards.
  std::vector<wchar_t> buffer(buffer_size * 4, L'\0');
  DWORD length = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(),
                                          Widen(default_value).c_str(), buffer.data(),
                                          static_cast<DWORD>(buffer.size()), Widen(ini_path).c_str());
  std::wstring wide(buffer.data(), length);
  std::string value = HasByteOrderMark(ini_path) ? Narrow(wide) : FromAnsiReading(wide, length + 1 >= buffer.size());
  return Utf8Prefix(value, buffer_size - 1);
}

}  // namespace platform
