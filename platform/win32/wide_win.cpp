#include "platform/win32/wide.h"

#include "platform/utf8_text.h"

namespace platform {

// wchar_t is a UTF-16 code unit on Windows.
std::wstring Widen(const std::string& utf8) {
  const std::u16string units = Utf16FromUtf8(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string Narrow(const std::wstring& wide) { return Utf8FromUtf16(std::u16string(wide.begin(), wide.end())); }

}  // namespace platform
