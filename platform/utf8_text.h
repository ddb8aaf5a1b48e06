#pragma once
#include <cstddef>
#include <string>

namespace platform {

// The first `count` characters of a UTF-8 text, never splitting a character.
std::string Utf8Prefix(const std::string& text, std::size_t count);

}  // namespace platform
