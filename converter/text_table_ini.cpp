#include "converter/text_table.h"

#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace converter {

std::string IniPathForProgram(const std::string& program_path) {
  return platform::WithoutExtension(program_path) + ".ini";
}

TextTable LoadTextTable(std::uint16_t language_id, const std::string& ini_path) {
  std::uint16_t folded = FoldLanguageId(language_id);
  // Only a regular file is read: a FIFO would hold the program up.
  platform::FileKind kind = platform::FileKind::kMissing;
  if (!platform::GetFileKind(ini_path, &kind) || kind != platform::FileKind::kRegular ||
      !platform::IsReadableFile(ini_path)) {
    return BuiltInTextTable(folded);
  }
  // With an ini file the English texts are the fallback in every language.
  const std::size_t kBufferSize = 260;
  std::string section = platform::LanguageSection(folded);
  const TextTable english = BuiltInTextTable(0x0409);
  TextTable table;
  for (int i = 0; i < kTextCount; ++i) {
    const TextKey key = static_cast<TextKey>(i);
    table[key] = platform::ReadProfileString(ini_path, section, TextKeyName(key), english[key], kBufferSize);
  }
  return table;
}

TextTable LoadTextTable() {
  return LoadTextTable(platform::DefaultLanguageId(), IniPathForProgram(platform::ProgramPath()));
}

}  // namespace converter
