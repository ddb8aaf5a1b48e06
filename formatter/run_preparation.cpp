/*
 * Decides whether a format run may go ahead and, when it may, gathers what the run needs.
 * PrepareRun checks the target, reserves it, measures it and chooses a layout, then looks for a
 * partition table, and for a bootable run checks the size class and the sys folder. The first
 * check that fails returns a Refusal and no run. Later checks use what earlier ones produced: the
 * disk size chooses the layout, and the layout decides whether a run may be bootable and how its
 * system files are checked. RefusalText turns a refusal into one localized line that names the
 * target.
 */
#include "formatter/run_preparation.h"

#include <utility>

#include "formatter/fat_image_target.h"
#include "platform/system_info.h"

namespace formatter {
namespace {

// Every refusal returns a null run; a successful run is returned with a default Refusal.
Preparation Refuse(Refusal refusal) { return {nullptr, std::move(refusal)}; }

// Used for reasons that carry no further detail; the other fields keep their defaults.
Preparation Refuse(RefusalReason reason) {
  Refusal refusal;
  refusal.reason = reason;
  return Refuse(refusal);
}

// The table the disk's first two sectors hold; none when they cannot be read.
PartitionTable TableOnDisk(platform::Volume& volume, std::uint32_t disk_bytes) {
  std::uint8_t sectors[2 * kSectorBytes];
  // A failed read counts as no table, so an unreadable start of the disk does not cause a refusal
  // here.
  if (volume.ReadSectors(sectors, 0, 2) != platform::VolumeResult::kOk) return PartitionTable::kNone;
  // Sector 1 starts 512 bytes into the buffer, and the disk's sector count lets an entry that
  // starts past the end be rejected.
  return FindPartitionTable(sectors, sectors + kSectorBytes, disk_bytes / kSectorBytes);
}

std::string TargetProblemText(const std::string& target, const platform::TargetCheck& check,
                              const FormatterTexts& texts) {
  const auto say = [&](FormatterText key) { return FillIn(texts[key], {target}); };
  switch (check.problem) {
    case platform::TargetProblem::kNone: break;
    case platform::TargetProblem::kMissing: return say(FormatterText::kMsgNoSuchTarget);
    // An unreadable target is described by the system's own message for the error code saved in
    // the check.
    case platform::TargetProblem::kUnreadable: return target + ": " + platform::ErrorMessageText(check.error_code);
    case platform::TargetProblem::kFolder: return say(FormatterText::kMsgTargetFolder);
    case platform::TargetProblem::kNotImageOrDevice: return say(FormatterText::kMsgNotImageOrDevice);
    case platform::TargetProblem::kMissingImage: return say(FormatterText::kMsgNoSuchImageOrDrive);
    case platform::TargetProblem::kNotRemovable: return say(FormatterText::kMsgNotRemovable);
    // A drive's name ends in a colon, which the texts' "%1:" would double.
    case platform::TargetProblem::kNotRemovableDrive: return say(FormatterText::kMsgDriveNotRemovable);
    case platform::TargetProblem::kUnknownDevice: return say(FormatterText::kMsgUnknownDevice);
    case platform::TargetProblem::kMounted: return say(FormatterText::kMsgMounted);
    case platform::TargetProblem::kBacksMountedLoop:
      // This text takes a second value: the device that the target backs.
      return FillIn(texts[FormatterText::kMsgBacksMounted], {target, check.device});
  }
  return {};
}

}  // namespace

Preparation PrepareRun(const FormatRequest& request) {
  const platform::TargetCheck target = platform::CheckFormatTarget(request.target);
  // The default reason kTarget is kept, so RefusalText builds the message from `target`.
  if (target.problem != platform::TargetProblem::kNone) {
    Refusal refusal;
    refusal.target = target;
    return Refuse(refusal);
  }
  auto run = std::make_unique<PreparedRun>();
  run->request = request;
  // ReserveForFormat fills run->reservation; if a later check refuses, `run` is destroyed and the
  // reservation with it.
  switch (platform::ReserveForFormat(request.target, run->reservation)) {
    case platform::ReserveResult::kReserved: break;
    case platform::ReserveResult::kInUse: return Refuse(RefusalReason::kInUse);
    case platform::ReserveResult::kFailed: {
      Refusal refusal;
      refusal.reason = RefusalReason::kCannotOpen;
      // The error code is read right after the failed call, before anything else can change it.
      refusal.error_code = platform::LastErrorCode();
      return Refuse(refusal);
    }
  }
  run->volume = platform::VolumeByName(request.target);
  run->disk_bytes = run->volume->GetDiskSize();
  // Zero stands for a size that could not be read, so it is refused before ChooseLayout sees it.
  if (run->disk_bytes == 0) return Refuse(RefusalReason::kSizeUnknown);
  ChooseLayout(run->disk_bytes, run->layout);
  if (run->layout.size_class == SizeClass::kUnsupported) {
    Refusal refusal;
    // ChooseLayout returns kUnsupported both below the smallest layout and above the largest, so
    // the size itself decides which refusal applies.
    refusal.reason = run->disk_bytes < SmallestSupportedBytes() ? RefusalReason::kTooSmall
                                                                 : RefusalReason::kTooLarge;
    refusal.disk_bytes = run->disk_bytes;
    return Refuse(refusal);
  }
  // A whole disk that holds a partition table is refused: its volumes are
  // the partitions. The bytes on the disk decide, since the kernel may not
  // know the table (no partition support, a kind it does not read).
  const PartitionTable table = TableOnDisk(*run->volume, run->disk_bytes);
  if (table != PartitionTable::kNone) {
    Refusal refusal;
    refusal.reason = RefusalReason::kPartitionTable;
    refusal.table = table;
    return Refuse(refusal);
  }
  if (request.bootable) {
    // The size class is checked first, so a size that cannot boot is refused without looking at
    // the sys folder.
    if (!IsBootableClass(run->layout.size_class)) return Refuse(RefusalReason::kNotBootableSize);
    Refusal refusal;
    refusal.sys_folder =
        CheckSystemFiles(request.sys_folder, run->layout, run->disk_bytes, !request.label.empty());
    if (refusal.sys_folder.problem != SysFolderProblem::kNone) {
      refusal.reason = RefusalReason::kSysFolder;
      return Refuse(refusal);
    }
  }
  // A drive takes its system files through its own file system; an image or
  // a device that nothing mounts, sector by sector.
  if (platform::IsDriveName(request.target))
    run->system_files = std::make_unique<DriveFileTarget>(request.target);
  else
    run->system_files = std::make_unique<FatImageTarget>(*run->volume);
  return {std::move(run), {}};
}

std::string RefusalText(const Refusal& refusal, const FormatRequest& request, const FormatterTexts& texts) {
  const std::string& target = request.target;
  const auto say = [&](FormatterText key) { return FillIn(texts[key], {target}); };
  switch (refusal.reason) {
    case RefusalReason::kTarget: return TargetProblemText(target, refusal.target, texts);
    case RefusalReason::kInUse: return say(FormatterText::kMsgInUse);
    case RefusalReason::kCannotOpen:
      return FillIn(texts[FormatterText::kMsgCannotOpen], {target, platform::ErrorMessageText(refusal.error_code)});
    case RefusalReason::kSizeUnknown: return say(FormatterText::kMsgSizeUnknown);
    case RefusalReason::kTooSmall: {
      // Below a KiB the KiB figure would read 0.
      const std::uint32_t bytes = refusal.disk_bytes;
      // Example: 700 bytes reads "700 bytes", and 1536 bytes reads "1 KiB" because the shift
      // rounds down.
      const std::string size = bytes < 1024 ? std::to_string(bytes) + " bytes" : std::to_string(bytes >> 10) + " KiB";
      // The third value is the smallest supported size in KiB, rounded down the same way.
      return FillIn(texts[FormatterText::kMsgTooSmall],
                    {target, size, std::to_string(SmallestSupportedBytes() >> 10)});
    }
    case RefusalReason::kTooLarge: return say(FormatterText::kMsgTooLarge);
    case RefusalReason::kNotBootableSize: return say(FormatterText::kMsgNotBootableSize);
    case RefusalReason::kSysFolder: return SysFolderProblemText(refusal.sys_folder, request.sys_folder, texts);
    case RefusalReason::kPartitionTable: return PartitionTableText(target, refusal.table, texts);
  }
  return {};
}

std::string PartitionTableText(const std::string& target, PartitionTable table,
                               const FormatterTexts& texts) {
  // PartitionTableName gives "MBR" for any table other than GPT.
  return FillIn(texts[FormatterText::kMsgPartitionTable], {target, PartitionTableName(table)});
}

}  // namespace formatter
