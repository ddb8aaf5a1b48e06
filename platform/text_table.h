#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/profile.h"

namespace platform {

// The languages a program has built-in texts in.
enum class TextLanguage { kEnglish, kSimplifiedChinese, kTraditionalChinese };

// The built-in language for a system language identifier, compared as a
// whole: traditional Chinese for Taiwan, Hong Kong and Singapore (0x0404,
// 0x0C04, 0x1004), simplified Chinese for 0x0804, English for every other.
TextLanguage BuiltInLanguage(std::uint16_t language_id);

// The identifier that stands for a built-in language: 0x0409, 0x0804, 0x0404.
std::uint16_t LanguageIdOf(TextLanguage language);

// `text` with %1, %2, ... %9 replaced by `values` in order; any other % stays.
// Texts of every program and language mark their values so, in whatever
// order the language puts them; a text is never read as a format.
std::string FillIn(const std::string& text, std::initializer_list<std::string> values);

// One text of a program: its key in the program's ini file and its built-in
// wording in each language.
struct BuiltInText {
  const char* key;
  const char* english;
  const char* simplified = nullptr;  // none: the English text
  const char* traditional = nullptr;

  const char* In(TextLanguage language) const;
};

// A program's user-visible texts (UTF-8), one per member of its scoped enum
// `Key`, whose members number 0 to kCount - 1 in the order of `kBuiltIn`.
template <typename Key, std::size_t kCount, const BuiltInText (&kBuiltIn)[kCount]>
class TextTable {
 public:
  // The built-in texts of `language`.
  explicit TextTable(TextLanguage language = TextLanguage::kEnglish) {
    for (std::size_t i = 0; i < kCount; ++i) texts_[i] = kBuiltIn[i].In(language);
  }

  static const char* KeyName(Key key) { return kBuiltIn[Index(key)].key; }

  const std::string& operator[](Key key) const { return texts_[Index(key)]; }
  std::string& operator[](Key key) { return texts_[Index(key)]; }

  // Replaces every text with its key's value in `section` of the ini file,
  // cut to `buffer_size` - 1 characters; a section or key the file lacks
  // keeps the text. False, with every text kept, when there is no ini file
  // to read (IsIniFile).
  bool ReadFromIni(const std::string& ini_path, const std::string& section, std::size_t buffer_size) {
    if (!IsIniFile(ini_path)) return false;
    for (std::size_t i = 0; i < kCount; ++i) {
      texts_[i] = ReadProfileString(ini_path, section, kBuiltIn[i].key, texts_[i], buffer_size);
    }
    return true;
  }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::array<std::string, kCount> texts_;
};

}  // namespace platform
