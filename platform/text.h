#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The text without the blanks, tabs and line ends at either end.
std::string Trim(const std::string& text);

// ASCII letters only: every other byte, UTF-8 included, stays as it is, so
// the result does not depend on the locale.
char ToLowerAscii(char c);
char ToUpperAscii(char c);
std::string ToLowerAscii(std::string text);
std::string ToUpperAscii(std::string text);
bool EqualNoCase(const std::string& a, const std::string& b);

// The ini section of a language: its identifier in lower-case hexadecimal
// without leading zeros, "409".
std::string LanguageSection(std::uint16_t language_id);

}  // namespace platform
