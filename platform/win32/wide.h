#pragma once
#include <string>

namespace platform {

// UTF-8 <-> UTF-16 for the wide Windows API.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace platform
