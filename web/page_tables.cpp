// Writes what the web page shares with the kit as a JavaScript module, at
// build time, so that both read the same tables:
//   texts = {"en": {KEY: TEXT, ...}, "zh-CN": ..., "zh-TW": ...}: the
//     converter's language tables;
//   kindTexts = {KIND: KEY, ...}: the text naming each kind the page converts;
//   outcomes: the conversion's outcomes by their numbers;
//   recordingExtensions, bitrates, defaultBitrate.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "converter/conversion.h"
#include "converter/converter_texts.h"
#include "converter/memory_conversion.h"
#include "converter/recording_kind_table.h"
#include "media/mp3_encoder.h"
#include "media/wav_header.h"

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

template <typename Item, typename Spell>
std::string JsonArray(const std::vector<Item>& items, Spell spell) {
  std::string json = "[";
  for (std::size_t i = 0; i < items.size(); ++i) json += (i ? ", " : "") + spell(items[i]);
  return json + "]";
}

// The kinds the page converts, by their names (two first bytes may name one
// kind).
std::string KindTexts() {
  std::map<int, converter::ConverterText> keys;
  for (const converter::RecordingKindRow& row : converter::kRecordingKinds) {
    if (row.web_name) keys[static_cast<int>(row.kind)] = *row.web_name;
  }
  std::string json = "{";
  for (const auto& [kind, key] : keys) {
    json += (json.size() > 1 ? ", " : "") + std::to_string(kind) + ": " +
            JsonString(converter::ConverterTexts::KeyName(key));
  }
  return json + "}";
}

}  // namespace

int main() {
  const struct {
    const char* tag;  // the browser's name of the language
    platform::TextLanguage language;
  } languages[] = {{"en", platform::TextLanguage::kEnglish},
                   {"zh-CN", platform::TextLanguage::kSimplifiedChinese},
                   {"zh-TW", platform::TextLanguage::kTraditionalChinese}};
  std::string js = "// Made from the converter's tables at build time.\nexport const texts = {\n";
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
  js += "export const kindTexts = " + KindTexts() + ";\n";
  js += "export const outcomes = " +
        JsonArray(std::vector<std::string>(std::begin(converter::kMemoryOutcomeNames),
                                           std::end(converter::kMemoryOutcomeNames)),
                  JsonString) + ";\n";
  js += "export const recordingExtensions = " +
        JsonArray(std::vector<std::string>(std::begin(converter::kRecordingExtensions),
                                           std::end(converter::kRecordingExtensions)),
                  JsonString) + ";\n";
  js += "export const bitrates = " +
        JsonArray(media::ConstantBitrates(media::kWavSampleRate), [](int n) { return std::to_string(n); }) + ";\n";
  js += "export const defaultBitrate = " + std::to_string(converter::kDefaultMp3BitrateKbps) + ";\n";
  std::fputs(js.c_str(), stdout);
  return 0;
}
