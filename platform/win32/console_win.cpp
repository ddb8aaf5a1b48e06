#include <windows.h>

#include <io.h>

#include "platform/console.h"

namespace platform {

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

void UseUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace platform
