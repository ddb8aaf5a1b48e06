#include "formatter/language_table.h"

#include "platform/profile.h"
#include "platform/text.h"

namespace formatter {
namespace {

// Room for 99 characters and the terminator, as the texts have always had.
constexpr std::size_t kTextBuffer = 100;

const char* const kBuiltIn[][2] = {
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
};

}  // namespace

std::uint16_t ChooseLanguage(std::uint16_t system_language_id) {
  switch (system_language_id) {
    case 0x0404: case 0x0C04: case 0x1004: return kLangTraditionalChinese;
    case 0x0804: return kLangSimplifiedChinese;
    default: return kLangEnglish;
  }
}

LanguageTable::LanguageTable() {
  for (const auto& text : kBuiltIn) entries_.emplace_back(text[0], text[1]);
  entries_.emplace_back("MsgNoFindDisk", BuiltInNoDiskText(kLangEnglish));
}

const std::string& LanguageTable::operator[](const std::string& key) const {
  static const std::string kNone;
  for (const auto& entry : entries_)
    if (entry.first == key) return entry.second;
  return kNone;
}

void LanguageTable::Set(const std::string& key, const std::string& text) {
  for (auto& entry : entries_)
    if (entry.first == key) entry.second = text;
}

std::string BuiltInNoDiskText(std::uint16_t language) {
  switch (language) {
    case kLangTraditionalChinese: return "未發現可移動磁碟!";
    case kLangSimplifiedChinese: return "未发现可移动磁盘!";
    default: return "Removable Disk Drive Not Find!";
  }
}

std::string FmtIniPath(const std::string& program_folder, char separator) {
  return program_folder + separator + "fmt.ini";
}

void LoadLanguageTable(std::uint16_t language, const std::string& ini_path, LanguageTable& table) {
  const std::string section = platform::LanguageSection(language);
  for (const auto& text : kBuiltIn) {
    const std::string key = text[0];
    table.Set(key, platform::ReadProfileString(ini_path, section, key, table[key], kTextBuffer));
  }
}

std::string LoadNoDiskText(std::uint16_t language, const std::string& ini_path) {
  return platform::ReadProfileString(ini_path, platform::LanguageSection(language), "MsgNoFindDisk",
                                    BuiltInNoDiskText(language), kTextBuffer);
}

}  // namespace formatter
