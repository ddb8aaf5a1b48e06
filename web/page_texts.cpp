// Writes the converter's language tables for the web page as a JavaScript
// module: `export const texts = {"en": {KEY: TEXT, ...}, "zh-CN": ..., "zh-TW": ...};`.
// Run at build time, so the page and the kit read the same table.
#include <cstdio>
#include <string>

#include "converter/converter_texts.h"

namespace {

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else {
      json += static_cast<char>(c);
    }
  }
  return json + "\"";
}

}  // namespace

int main() {
  const struct {
    const char* tag;  // the browser's name of the language
    platform::TextLanguage language;
  } languages[] = {{"en", platform::TextLanguage::kEnglish},
                   {"zh-CN", platform::TextLanguage::kSimplifiedChinese},
                   {"zh-TW", platform::TextLanguage::kTraditionalChinese}};
  std::string js = "// Made from the converter's language table at build time.\nexport const texts = {\n";
  for (const auto& language : languages) {
    const converter::ConverterTexts table(language.language);
    js += "  " + JsonString(language.tag) + ": {\n";
    for (std::size_t i = 0; i < converter::kConverterTextCount; ++i) {
      const auto key = static_cast<converter::ConverterText>(i);
      js += "    " + JsonString(converter::ConverterTexts::KeyName(key)) + ": " + JsonString(table[key]) + ",\n";
    }
    js += "  },\n";
  }
  js += "};\n";
  std::fputs(js.c_str(), stdout);
  return 0;
}
