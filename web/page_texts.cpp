// Writes the converter's language tables for the web page as a JavaScript
// module: `export const texts = {"en": {KEY: TEXT, ...}, "zh-CN": ..., "zh-TW": ...};`.
// Run at build time, so the page and the kit read the same table.
#include <cstdio>
#include <string>

#include "converter/text_table.h"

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
    std::uint16_t language_id;
  } languages[] = {{"en", 0x0409}, {"zh-CN", 0x0804}, {"zh-TW", 0x0404}};
  std::string js = "// Made from the converter's language table at build time.\nexport const texts = {\n";
  for (const auto& language : languages) {
    const converter::TextTable table = converter::BuiltInTextTable(language.language_id);
    js += "  " + JsonString(language.tag) + ": {\n";
    for (int i = 0; i < converter::kTextCount; ++i) {
      const auto key = static_cast<converter::TextKey>(i);
      js += "    " + JsonString(converter::TextKeyName(key)) + ": " + JsonString(table[key]) + ",\n";
    }
    js += "  },\n";
  }
  js += "};\n";
  std::fputs(js.c_str(), stdout);
  return 0;
}
