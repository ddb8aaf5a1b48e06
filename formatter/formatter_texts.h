#pragma once
#include <cstddef>
#include <string>

#include "platform/text_table.h"

namespace formatter {

// The formatter's user-visible texts, in the order fmt.ini is read; each is
// named in the file by its key (FormatterTexts::KeyName). MsgNoFindDisk is
// read alone, before the dialog exists. The keys after it came later: their
// built-in texts are in each language, where those before it are English for
// all.
enum class FormatterText {
  kTitle, kAboutTool, kAboutCompany, kAboutMenu, kDlgItemSelect, kDlgItemVolume, kDlgItemDrive,
  kDlgItemSize, kDlgItemType, kDlgItemQuick, kDlgItemFull, kDlgItemLow, kDlgItemStart,
  kDlgItemExit, kDlgItemBoot, kMsgWarnFormat, kMsgFormatFail, kMsgFormatFinish, kMsgLockFail,
  kMsgUnLockFail, kMsgUnsupport, kMsgInvalidVol, kMsgSysAreaErr, kMsgNoFindDrive,
  kMsgSystemAreaWrite, kMsgSystemAreaRead, kMsgDataAreaWrite, kMsgDataAreaRead, kMsgTotal,
  kMsgCurrent, kMsgExit, kMsgStop, kMsgAYS, kMsgMaking, kIconFile, kMsgNoFindDisk,
  kMsgSectorsDone, kMsgSysMissing, kMsgSysUnreadable, kMsgSysEmpty, kMsgSysNoIoSys,
  kMsgSysNotShortName, kMsgSysTooLarge, kMsgPartitionTable, kMsgVerifyNotRun, kMsgVerifyStopped,
  kMsgSysNotFile, kMsgWarnDisk, kMsgLayoutPart, kCapWarning, kCapResults, kCapSorry, kCapIgnore, kCapFormat,
  kMsgInUse, kMsgCannotOpen, kMsgSizeUnknown, kMsgTooSmall, kMsgTooLarge, kMsgNotBootableSize, kMsgAnswerYesNo,
  kMsgStopping, kMsgNothingWritten, kMsgNoSuchTarget, kMsgTargetFolder, kMsgNotImageOrDevice, kMsgNotRemovable,
  kMsgUnknownDevice, kMsgMounted, kMsgBacksMounted, kMsgNoSuchImageOrDrive, kMsgDriveNotRemovable,
};

constexpr std::size_t kFormatterTextCount = static_cast<std::size_t>(FormatterText::kMsgDriveNotRemovable) + 1;

// The built-in texts, in FormatterText order.
extern const platform::BuiltInText kFormatterBuiltInTexts[kFormatterTextCount];

using FormatterTexts = platform::TextTable<FormatterText, kFormatterTextCount, kFormatterBuiltInTexts>;

// fmt.ini beside the program in `program_folder`.
std::string FmtIniPath(const std::string& program_folder);

// The built-in texts of `language`, each but MsgNoFindDisk replaced by the
// one the language's section of `ini_path` sets; values are cut to 99
// characters.
FormatterTexts LoadFormatterTexts(platform::TextLanguage language, const std::string& ini_path);

// MsgNoFindDisk alone, read before the dialog exists.
std::string LoadNoDiskText(platform::TextLanguage language, const std::string& ini_path);

using platform::FillIn;

}  // namespace formatter
