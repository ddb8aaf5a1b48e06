#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace formatter {

constexpr std::uint16_t kLangTraditionalChinese = 0x0404;
constexpr std::uint16_t kLangSimplifiedChinese = 0x0804;
constexpr std::uint16_t kLangEnglish = 0x0409;

// The language the texts are shown in, from the system's default language id.
std::uint16_t ChooseLanguage(std::uint16_t system_language_id);

// The formatter's user-visible texts, in the order fmt.ini is read; each is
// named in the file by its key (TextKeyName). MsgNoFindDisk is read alone,
// before the dialog exists. The keys after it came later: their built-in
// texts are in each language, where those before it are English for all.
enum TextKey {
  kTitle, kAboutTool, kAboutCompany, kAboutMenu, kDlgItemSelect, kDlgItemVolume, kDlgItemDrive,
  kDlgItemSize, kDlgItemType, kDlgItemQuick, kDlgItemFull, kDlgItemLow, kDlgItemStart,
  kDlgItemExit, kDlgItemBoot, kMsgWarnFormat, kMsgFormatFail, kMsgFormatFinish, kMsgLockFail,
  kMsgUnLockFail, kMsgUnsupport, kMsgInvalidVol, kMsgSysAreaErr, kMsgNoFindDrive,
  kMsgSystemAreaWrite, kMsgSystemAreaRead, kMsgDataAreaWrite, kMsgDataAreaRead, kMsgTotal,
  kMsgCurrent, kMsgExit, kMsgStop, kMsgAYS, kMsgMaking, kIconFile, kMsgNoFindDisk,
  kMsgSectorsDone, kMsgSysMissing, kMsgSysUnreadable, kMsgSysEmpty, kMsgSysNoIoSys,
  kMsgSysNotShortName, kMsgSysTooLarge, kMsgPartitionTable, kMsgVerifyNotRun, kMsgVerifyStopped,
  kTextCount
};

const char* TextKeyName(TextKey key);

// Every user-visible text of the formatter (UTF-8). Starts with the built-in
// texts of `language` (chosen by ChooseLanguage); fmt.ini may replace them
// key by key.
class LanguageTable {
 public:
  explicit LanguageTable(std::uint16_t language = kLangEnglish);
  const std::string& operator[](TextKey key) const { return texts_[key]; }
  std::string& operator[](TextKey key) { return texts_[key]; }

 private:
  std::array<std::string, kTextCount> texts_;
};

// The built-in no-disk message of a language chosen by ChooseLanguage.
std::string BuiltInNoDiskText(std::uint16_t language);

// fmt.ini beside the program in `program_folder`.
std::string FmtIniPath(const std::string& program_folder, char separator);

// Replaces every text but MsgNoFindDisk that the language's section of
// `ini_path` sets; values are cut to 99 characters.
void LoadLanguageTable(std::uint16_t language, const std::string& ini_path, LanguageTable& table);

// MsgNoFindDisk alone, read before the dialog exists.
std::string LoadNoDiskText(std::uint16_t language, const std::string& ini_path);

// `text` with %1, %2, ... replaced by `values` in order; any other % stays.
std::string FillIn(const std::string& text, std::initializer_list<std::string> values);

}  // namespace formatter
