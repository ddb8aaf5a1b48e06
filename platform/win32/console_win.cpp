#include <windows.h>

#include <io.h>

#include "platform/console.h"

namespace platform {

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

int TerminalColumns(std::FILE* stream) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &info)) return 80;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

void UseUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace platform
