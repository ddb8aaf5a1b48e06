/*
 * Translates system language identifiers to built-in languages and back, fills numbered markers
 * into texts, and picks a built-in text's wording for a language.
 */
#include "platform/text_table.h"

namespace platform {

TextLanguage BuiltInLanguage(std::uint16_t language_id) {
  switch (language_id) {
    case 0x0404: case 0x0C04: case 0x1004: return TextLanguage::kTraditionalChinese;
    case 0x0804: return TextLanguage::kSimplifiedChinese;
    default: return TextLanguage::kEnglish;
  }
}

std::uint16_t LanguageIdOf(TextLanguage language) {
  switch (language) {
    case TextLanguage::kSimplifiedChinese: return 0x0804;
    case TextLanguage::kTraditionalChinese: return 0x0404;
    case TextLanguage::kEnglish: break;
  }
  return 0x0409;
}

std::string FillIn(const std::string& text, std::initializer_list<std::string> values) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The zero-based value number of the next character, so "%2" gives 1. At the end, or for a
    // character below '1' (unsigned wrap) or past the values, n is out of range and the % is
    // copied.
    const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
    if (text[i] == '%' && n < values.size()) {
      filled += values.begin()[n];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

const char* BuiltInText::In(TextLanguage language) const {
  const char* text = language == TextLanguage::kSimplifiedChinese    ? simplified
                     : language == TextLanguage::kTraditionalChinese ? traditional
                                                                     : english;
  // No wording of its own: English.
  return text != nullptr ? text : english;
}

}  // namespace platform
