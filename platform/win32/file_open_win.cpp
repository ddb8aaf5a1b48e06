#include <windows.h>

#include "platform/file_open.h"

namespace platform {

static std::wstring Widen(const std::string& utf8) {
  int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring wide(size > 0 ? size - 1 : 0, L'\0');
  if (size > 1) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
  return wide;
}

std::FILE* OpenFile(const std::string& utf8_path, const char* mode) {
  return _wfopen(Widen(utf8_path).c_str(), Widen(mode).c_str());
}

}  // namespace platform
