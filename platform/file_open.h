#pragma once
#include <cstdio>
#include <string>

namespace platform {

// fopen for a UTF-8 path on every target (the wide API on Windows).
std::FILE* OpenFile(const std::string& utf8_path, const char* mode);

}  // namespace platform
