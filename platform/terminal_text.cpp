/*
 * Estimates the terminal width of UTF-8 text as one column per ASCII character and two per other
 * lead byte. Cutting to a width and rewriting a line both build on that count.
 */
#include "platform/terminal_text.h"

#include "platform/utf8_text.h"

namespace platform {

namespace {

// Columns a character takes, by its first byte.
std::size_t CharacterColumns(char first) { return static_cast<unsigned char>(first) < 0x80 ? 1 : 2; }

}  // namespace

std::size_t TextColumns(const std::string& text) {
  std::size_t columns = 0;
  for (char c : text) {
    if (!IsUtf8Continuation(c)) columns += CharacterColumns(c);
  }
  return columns;
}

std::string CutToColumns(const std::string& text, std::size_t columns) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsUtf8Continuation(text[i])) continue;
    used += CharacterColumns(text[i]);
    // Cuts before the character that overflows: "aé" cut to 2 columns gives "a", since é brings
    // used to 3.
    if (used > columns) return text.substr(0, i);
  }
  return text;
}

std::string LineRewrite(const std::string& text, std::size_t shown_columns) {
  const std::size_t width = TextColumns(text);
  return "\r" + text + std::string(width < shown_columns ? shown_columns - width : 0, ' ');
}

}  // namespace platform
