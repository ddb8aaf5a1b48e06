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

const char* BuiltInText::In(TextLanguage language) const {
  const char* text = language == TextLanguage::kSimplifiedChinese    ? simplified
                     : language == TextLanguage::kTraditionalChinese ? traditional
                                                                     : english;
  return text != nullptr ? text : english;
}

}  // namespace platform
