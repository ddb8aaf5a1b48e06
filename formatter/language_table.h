#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace formatter {

constexpr std::uint16_t kLangTraditionalChinese = 0x0404;
constexpr std::uint16_t kLangSimplifiedChinese = 0x0804;
constexpr std::uint16_t kLangEnglish = 0x0409;

// The language the texts are shown in, from the system's default language id.
std::uint16_t ChooseLanguage(std::uint16_t system_language_id);

// Every user-visible text of the formatter by its key (UTF-8). Starts with the
// built-in texts; fmt.ini may replace them key by key.
class LanguageTable {
 public:
  LanguageTable();
  // The text of `key`; an unknown key is a programming error and gives "".
  const std::string& operator[](const std::string& key) const;
  void Set(const std::string& key, const std::string& text);
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

// The built-in no-disk message of a language chosen by ChooseLanguage.
std::string BuiltInNoDiskText(std::uint16_t language);

// fmt.ini beside the program in `program_folder`.
std::string FmtIniPath(const std::string& program_folder, char separator);

// Replaces every key from Title to IconFile that the language's section of
// `ini_path` sets; values are cut to 99 characters.
void LoadLanguageTable(std::uint16_t language, const std::string& ini_path, LanguageTable& table);

// MsgNoFindDisk alone, read before the dialog exists.
std::string LoadNoDiskText(std::uint16_t language, const std::string& ini_path);

}  // namespace formatter
