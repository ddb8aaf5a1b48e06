/*
 * An integer-keyed text table: built-in English texts by TextKey, the choice of display language
 * from a system language id, and fmt.ini readers built on platform::ReadProfileString.
 * LoadLanguageTable reads the keys up to IconFile into a table. LoadNoDiskText reads MsgNoFindDisk
 * alone, with a per-language built-in default.
 */
#include "formatter/language_table.h"

#include "platform/profile.h"
#include "platform/text.h"

namespace formatter {
namespace {

// Room for 99 characters and the terminator, as the texts have always had.
constexpr std::size_t kTextBuffer = 100;

// A key is the name fmt.ini uses for a text, and english is its built-in value.
struct TextEntry {
  const char* key;
  const char* english;
};

// The built-in texts, in TextKey order.
const TextEntry kTexts[] = {
    {"Title", "RE3 Ridoru Zarazu V2.0"},
    {"AboutTool", "RE3 Ridoru Zarazu V2.0"},
    {"AboutCompany", "Disk formatter for the voice recorder's removable disk"},
    {"AboutMenu", "About Format Tool"},
    {"DlgItemSelect", "Please select"},
    {"DlgItemVolume", "Volume:"},
    {"DlgItemDrive", "Drive:"},
    {"DlgItemSize", "Size:"},
    {"DlgItemType", "Type"},
    {"DlgItemQuick", "Quick"},
    {"DlgItemFull", "Full"},
    {"DlgItemLow", "Low"},
    {"DlgItemStart", "Start"},
    {"DlgItemExit", "Quit"},
    {"DlgItemBoot", "Bootable"},
    {"MsgWarnFormat", "ALL DATA ON THIS DISK WILL BE LOST! ARE YOU SURE?(Y/N)"},
    {"MsgFormatFail", "Format fail!"},
    {"MsgFormatFinish", "Format finish!"},
    {"MsgLockFail", "Lock volume error!"},
    {"MsgUnLockFail", "Unlock volume fail!"},
    {"MsgUnsupport", "Unsupported type!"},
    {"MsgInvalidVol", "Invalid volume label!"},
    {"MsgSysAreaErr", "System area error!"},
    {"MsgNoFindDrive", "No Find Removable Disk Drive!"},
    {"MsgSystemAreaWrite", "Write system area"},
    {"MsgSystemAreaRead", "Read system area"},
    {"MsgDataAreaWrite", "Write data area"},
    {"MsgDataAreaRead", "Read data area"},
    {"MsgTotal", "Total Sectors"},
    {"MsgCurrent", "Current"},
    {"MsgExit", "Quit"},
    {"MsgStop", "Stop"},
    {"MsgAYS", "Are you sure?(Y/N)"},
    {"MsgMaking", "Making..."},
    {"IconFile", ""},
    {"MsgNoFindDisk", "Removable Disk Drive Not Find!"},
};
static_assert(sizeof kTexts / sizeof kTexts[0] == kTextCount, "one built-in text per key");

}  // namespace

const char* TextKeyName(TextKey key) { return kTexts[key].key; }

// The three Traditional Chinese ids share one case, 0x0804 gives Simplified Chinese, and every
// other id falls to English.
std::uint16_t ChooseLanguage(std::uint16_t system_language_id) {
  switch (system_language_id) {
    case 0x0404: case 0x0C04: case 0x1004: return kLangTraditionalChinese;
    case 0x0804: return kLangSimplifiedChinese;
    default: return kLangEnglish;
  }
}

LanguageTable::LanguageTable() {
  for (int i = 0; i < kTextCount; ++i) texts_[i] = kTexts[i].english;
}

// Only this one text has built-in Chinese in this table. Any language other than the two Chinese
// ids gets the English row.
std::string BuiltInNoDiskText(std::uint16_t language) {
  switch (language) {
    case kLangTraditionalChinese: return "未發現可移動磁碟!";
    case kLangSimplifiedChinese: return "未发现可移动磁盘!";
    default: return kTexts[kMsgNoFindDisk].english;
  }
}

// Plain concatenation: "C:\kit" with '\' gives "C:\kit\fmt.ini". The separator is added even when
// the folder already ends with one.
std::string FmtIniPath(const std::string& program_folder, char separator) {
  return program_folder + separator + "fmt.ini";
}

void LoadLanguageTable(std::uint16_t language, const std::string& ini_path, LanguageTable& table) {
  const std::string section = platform::LanguageSection(language);
  // The loop stops at kIconFile, so MsgNoFindDisk and every key after it are never read here. Each
  // key's current table value serves as the default, so a key missing from the section keeps
  // whatever the table held before the call.
  for (int i = 0; i <= kIconFile; ++i) {
    const TextKey key = static_cast<TextKey>(i);
    table[key] =
        platform::ReadProfileString(ini_path, section, TextKeyName(key), table[key], kTextBuffer);
  }
}

std::string LoadNoDiskText(std::uint16_t language, const std::string& ini_path) {
  // BuiltInNoDiskText is the default, so a missing key gives the language's own built-in message
  // rather than English.
  return platform::ReadProfileString(ini_path, platform::LanguageSection(language),
                                     TextKeyName(kMsgNoFindDisk), BuiltInNoDiskText(language),
                                     kTextBuffer);
}

}  // namespace formatter
