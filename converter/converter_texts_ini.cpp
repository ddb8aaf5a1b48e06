/*
 * Finds the ini file beside the running program and loads the converter's texts from its section
 * for the folded language, with English underneath, falling back to the built-in texts when the
 * ini file cannot be read.
 */
#include "converter/converter_texts.h"

#include "platform/path.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace converter {

std::string IniPathForProgram(const std::string& program_path) {
  return platform::WithoutExtension(program_path) + ".ini";
}

ConverterTexts LoadConverterTexts(std::uint16_t language_id, const std::string& ini_path) {
  // With an ini file the English texts are the fallback in every language.
  const std::size_t kBufferSize = 260;
  ConverterTexts texts(platform::TextLanguage::kEnglish);
  // When the read fails, the texts built in for the requested language are used instead.
  if (texts.ReadFromIni(ini_path, platform::LanguageSection(FoldLanguageId(language_id)), kBufferSize)) return texts;
  return ConverterTexts(platform::BuiltInLanguage(language_id));
}

ConverterTexts LoadConverterTexts() {
  return LoadConverterTexts(platform::DefaultLanguageId(), IniPathForProgram(platform::ProgramPath()));
}

}  // namespace converter
