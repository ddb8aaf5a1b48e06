/*
 * ASCII-only string helpers: trimming of spaces, tabs and line ends, case mapping of A-Z and a-z,
 * a case-blind comparison, and a language's ini section name in hexadecimal.
 */
#include "platform/text.h"

namespace platform {

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  std::string::size_type first = text.find_first_not_of(blanks);
  // Only blanks, or empty: an empty result, returned before npos could enter the length below.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToLowerAscii(std::string text) {
  for (char& c : text) c = ToLowerAscii(c);
  return text;
}

std::string ToUpperAscii(std::string text) {
  for (char& c : text) c = ToUpperAscii(c);
  return text;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::string::size_type i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

std::string LanguageSection(std::uint16_t language_id) {
  const char* digits = "0123456789abcdef";
  std::string name;
  unsigned value = language_id;
  do {
    // Each digit goes in front: 0x0409 gives "9", "09", "409"; zero still gives "0", as the loop
    // runs once.
    name.insert(name.begin(), digits[value % 16]);
    value /= 16;
  } while (value != 0);
  return name;
}

}  // namespace platform
