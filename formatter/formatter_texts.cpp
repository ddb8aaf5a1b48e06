/*
 * Holds the formatter's built-in texts and the loaders that lay the chosen language's section of
 * fmt.ini over them. Both loaders go through ReadTexts, so each read uses the same section name
 * and the same 100-byte buffer. LoadFormatterTexts fills the table the front ends show, but pins
 * MsgNoFindDisk to its built-in text. LoadNoDiskText returns only that one text as fmt.ini sets
 * it, for the program's start.
 */
#include "formatter/formatter_texts.h"

#include "platform/path.h"
#include "platform/text.h"

namespace formatter {
namespace {

// Room for 99 characters and the terminator, as the texts have always had.
constexpr std::size_t kTextBuffer = 100;

}  // namespace

// Row order must match FormatterText exactly, since texts are looked up by enum value. A row out
// of place would give its key the wrong name and the wrong built-in text. Rows with three strings
// list English, then Simplified Chinese, then Traditional Chinese. The %1, %2 and %3 markers are
// filled in by FillIn.
constexpr platform::BuiltInText kFormatterBuiltInTexts[kFormatterTextCount] = {
    {"Title", "RE3 Ridoru Zarazu V2.0"},
    {"AboutTool", "RE3 Ridoru Zarazu V2.0"},
    {"AboutCompany", "Formats the voice recorder's disk"},  // fits the About box's line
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
    {"MsgNoFindDisk", "Removable Disk Drive Not Find!", "未发现可移动磁盘!", "未發現可移動磁碟!"},
    {"MsgSectorsDone", "%1 of %2 sectors (%3%)", "%1 / %2 个扇区 (%3%)", "%1 / %2 個扇區 (%3%)"},
    {"MsgSysMissing", "%1: no such folder; it holds the system files",
     "%1: 找不到此文件夹; 系统文件应放在其中", "%1: 找不到此資料夾; 系統檔案應放在其中"},
    {"MsgSysUnreadable", "%1: cannot be read", "%1: 无法读取", "%1: 無法讀取"},
    {"MsgSysEmpty", "%1: holds no system files", "%1: 其中没有系统文件", "%1: 其中沒有系統檔案"},
    {"MsgSysNoIoSys", "%1: holds no io.sys", "%1: 其中没有 io.sys", "%1: 其中沒有 io.sys"},
    {"MsgSysNotShortName", "%1: not a short (8.3) name the disk can hold",
     "%1: 不是磁盘能存放的短文件名 (8.3)", "%1: 不是磁碟能存放的短檔名 (8.3)"},
    {"MsgSysTooLarge", "%1: its files do not fit on this disk", "%1: 其中的文件放不进这张磁盘",
     "%1: 其中的檔案放不進這張磁碟"},
    {"MsgPartitionTable", "%1: holds a partition table (%2); format one of its partitions instead",
     "%1: 含有分区表 (%2); 请改为格式化其中的分区", "%1: 含有分割表 (%2); 請改為格式化其中的分割區"},
    {"MsgVerifyNotRun", "not known, the run was stopped before the verify",
     "未知, 校验开始前已停止", "未知, 校驗開始前已停止"},
    {"MsgVerifyStopped", "not known, the verify was stopped after %1 of %2 sectors (%3%)",
     "未知, 校验在 %2 个扇区中的第 %1 个处停止 (%3%)", "未知, 校驗在 %2 個扇區中的第 %1 個處停止 (%3%)"},
    {"MsgSysNotFile", "%1: not a regular file; only files are copied to the disk",
     "%1: 不是普通文件; 只有文件能复制到磁盘", "%1: 不是一般檔案; 只有檔案能複製到磁碟"},
    {"MsgWarnDisk", "Disk: %1, %2 bytes (%3 MiB)", "磁盘: %1, %2 字节 (%3 MiB)", "磁碟: %1, %2 位元組 (%3 MiB)"},
    {"MsgLayoutPart", "this disk gets the player's %1 MiB layout; %2 MiB stay unused",
     "此磁盘使用播放器的 %1 MiB 格式; %2 MiB 不会被使用", "此磁碟使用播放器的 %1 MiB 格式; %2 MiB 不會被使用"},
    // The captions of the message boxes; %1 names the disk.
    {"CapWarning", "Warning - Removable Disk(%1)", "警告 - 可移动磁盘(%1)", "警告 - 可移動磁碟(%1)"},
    {"CapResults", "Format Results - Removable Disk(%1)", "格式化结果 - 可移动磁盘(%1)",
     "格式化結果 - 可移動磁碟(%1)"},
    {"CapSorry", "Sorry!", "抱歉!", "抱歉!"},
    {"CapIgnore", "Ignore!", "忽略!", "忽略!"},
    {"CapFormat", "Format", "格式化", "格式化"},
    // Why a run is refused before anything is written; %1 names the disk.
    {"MsgInUse", "%1: the disk is in use by another format", "%1: 此磁盘正被另一个格式化使用",
     "%1: 此磁碟正被另一個格式化使用"},
    {"MsgCannotOpen", "cannot open %1 for writing: %2", "无法以写入方式打开 %1: %2", "無法以寫入方式開啟 %1: %2"},
    {"MsgSizeUnknown", "%1: the disk is empty, or its size cannot be read", "%1: 磁盘是空的, 或无法读取其容量",
     "%1: 磁碟是空的, 或無法讀取其容量"},
    {"MsgTooSmall", "%1: the disk is %2, too small; the smallest size the formatter supports is %3 KiB",
     "%1: 磁盘只有 %2, 太小; 支持的最小容量为 %3 KiB", "%1: 磁碟只有 %2, 太小; 支援的最小容量為 %3 KiB"},
    {"MsgTooLarge", "%1: the disk holds more than 1024 MiB, the largest size the formatter supports",
     "%1: 磁盘大于 1024 MiB, 超过支持的最大容量", "%1: 磁碟大於 1024 MiB, 超過支援的最大容量"},
    {"MsgNotBootableSize", "%1: a disk of this size cannot be made bootable", "%1: 此容量的磁盘无法设为可启动",
     "%1: 此容量的磁碟無法設為可開機"},
    {"MsgAnswerYesNo", "Please answer y (yes) or n (no):", "请回答 y (是) 或 n (否):", "請回答 y (是) 或 n (否):"},
    {"MsgStopping", "Stopping...", "正在停止...", "正在停止..."},
    {"MsgNothingWritten", "nothing was written", "未写入任何内容", "未寫入任何內容"},
    // Why a disk may not be formatted at all; %1 names it.
    {"MsgNoSuchTarget", "%1: no such image file or device", "%1: 没有这个映像文件或设备", "%1: 沒有這個映像檔或裝置"},
    {"MsgTargetFolder", "%1: a folder, not a disk image file", "%1: 是文件夹, 不是磁盘映像文件",
     "%1: 是資料夾, 不是磁碟映像檔"},
    {"MsgNotImageOrDevice", "%1: neither a disk image file nor a block device", "%1: 既不是磁盘映像文件, 也不是块设备",
     "%1: 既不是磁碟映像檔, 也不是區塊裝置"},
    {"MsgNotRemovable", "%1: not a removable disk; refusing to format it", "%1: 不是可移动磁盘; 拒绝格式化",
     "%1: 不是可移動磁碟; 拒絕格式化"},
    {"MsgUnknownDevice", "%1: the kernel does not describe this device", "%1: 内核没有这个设备的描述",
     "%1: 核心沒有這個裝置的描述"},
    {"MsgMounted", "%1: holds a mounted file system; unmount it first", "%1: 含有已挂载的文件系统; 请先卸载",
     "%1: 含有已掛載的檔案系統; 請先卸載"},
    // %2 names the loop device.
    {"MsgBacksMounted", "%1: backs the mounted file system of %2; unmount it first",
     "%1: 是 %2 上已挂载的文件系统的后备文件; 请先卸载", "%1: 是 %2 上已掛載的檔案系統的後備檔案; 請先卸載"},
    // The same two for Windows, where a target is a drive (E:) or an image file.
    {"MsgNoSuchImageOrDrive", "%1: no such image file or drive", "%1: 没有这个映像文件或驱动器", "%1: 沒有這個映像檔或磁碟機"},
    {"MsgDriveNotRemovable", "%1 is not a removable disk; refusing to format it", "%1 不是可移动磁盘; 拒绝格式化",
     "%1 不是可移動磁碟; 拒絕格式化"},
};
// The array has kFormatterTextCount elements. If the initializer lists too few rows, the trailing
// elements are value-initialized with a null key. Checking that the last key is non-null therefore
// catches a missing row, while too many rows would already fail to compile.
static_assert(kFormatterBuiltInTexts[kFormatterTextCount - 1].key != nullptr, "one built-in text per key");

// Joined with platform::JoinPath, the same helper the XDG places use.
std::string FmtIniPath(const std::string& program_folder) { return platform::JoinPath(program_folder, "fmt.ini"); }

namespace {

std::string Section(platform::TextLanguage language) {
  // The section name comes from the language's numeric id, as platform::LanguageSection forms it.
  return platform::LanguageSection(platform::LanguageIdOf(language));
}

// The built-in texts of `language` with those its section of the ini file sets.
FormatterTexts ReadTexts(platform::TextLanguage language, const std::string& ini_path) {
  // The table starts as the built-ins of `language`. ReadFromIni then overlays whatever that
  // section sets, each value read into a kTextBuffer buffer, so at most 99 characters survive.
  // Keys the section lacks keep their built-in text.
  FormatterTexts texts(language);
  texts.ReadFromIni(ini_path, Section(language), kTextBuffer);
  return texts;
}

}  // namespace

FormatterTexts LoadFormatterTexts(platform::TextLanguage language, const std::string& ini_path) {
  // The ini is read in full, including any MsgNoFindDisk it sets. The next statement overwrites
  // that entry, so the returned table always carries the built-in no-disk text of `language`.
  // Looking it up by enum value relies on the row order above.
  FormatterTexts texts = ReadTexts(language, ini_path);
  // MsgNoFindDisk belongs to the program's start (LoadNoDiskText): the
  // table keeps its built-in text.
  texts[FormatterText::kMsgNoFindDisk] =
      kFormatterBuiltInTexts[static_cast<std::size_t>(FormatterText::kMsgNoFindDisk)].In(language);
  return texts;
}

std::string LoadNoDiskText(platform::TextLanguage language, const std::string& ini_path) {
  // Reads the whole table and keeps one entry. The result is the ini's MsgNoFindDisk when set,
  // otherwise the built-in text of `language`, cut to 99 characters either way.
  return ReadTexts(language, ini_path)[FormatterText::kMsgNoFindDisk];
}

}  // namespace formatter
