/*
 * Checks and copies the files of a sys folder onto a freshly formatted volume. EntriesOf lists a
 * folder's entries in name order, each marked as a regular file or not. FilesIn keeps only the
 * regular files, and sizing, checking and copying all read the folder through it, so they see the
 * same names in the same order. CheckSystemFiles runs before anything is written. CopySystemFiles
 * then writes through a SystemFileTarget, and SysFolderProblemText words a failed check for the
 * user.
 */
#include "formatter/system_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "formatter/fat_image_target.h"
#include "platform/file_ops.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace formatter {

// The destination is the drive and name joined by a backslash: "E:" and "IO.SYS" give "E:\IO.SYS".
bool DriveFileTarget::CopyIn(const std::string& source, const std::string& name) {
  return platform::CopyFileReplacing(source, drive_ + "\\" + name);
}

namespace {

struct FolderEntry {
  std::string name;
  bool regular_file;  // after links are followed
};

// The entries of `folder`, in name order.
std::vector<FolderEntry> EntriesOf(const std::string& folder) {
  // A folder that cannot be opened, or an error while stepping through it, ends the listing with
  // what was gathered so far, possibly nothing, and throws no exception.
  std::error_code error;
  std::vector<FolderEntry> entries;
  for (std::filesystem::directory_iterator it(std::filesystem::u8path(folder), error), end;
       !error && it != end; it.increment(error)) {
    // Passing status_error keeps is_regular_file from throwing; an entry whose status cannot be
    // read counts as not a regular file.
    std::error_code status_error;
    entries.push_back({it->path().filename().u8string(), it->is_regular_file(status_error)});
  }
  // The names compare byte by byte in UTF-8, so upper case sorts before lower case: "Z" comes
  // before "a".
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// The names of the regular files in `folder`, in name order: the only ones
// ever copied.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : EntriesOf(folder)) {
    if (entry.regular_file) names.push_back(entry.name);
  }
  return names;
}

std::string PathIn(const std::string& folder, const std::string& name) {
  return (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).u8string();
}

// The name of io.sys among `names`, matched without regard to case as on the
// disk; empty when there is none.
std::string FindIoSys(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (platform::EqualNoCase(name, "io.sys")) return name;
  }
  return {};
}

// Rounds up to whole clusters: with 512-byte clusters, 1025 bytes give 3 and 0 bytes give 0.
std::uint64_t ClustersOf(std::uint64_t bytes, std::uint32_t cluster_bytes) {
  return (bytes + cluster_bytes - 1) / cluster_bytes;
}

}  // namespace

std::uint32_t SystemFilesBytes(const std::string& sys_folder, const Layout& layout) {
  const std::uint32_t cluster_bytes = layout.ClusterBytes();
  std::uint64_t clusters = 0;
  for (const std::string& name : FilesIn(sys_folder)) {
    std::uint64_t bytes = 0;
    // A file whose size cannot be read adds nothing to the total.
    if (platform::FileSize(PathIn(sys_folder, name), &bytes)) clusters += ClustersOf(bytes, cluster_bytes);
  }
  return static_cast<std::uint32_t>(clusters * cluster_bytes);
}

SysFolderCheck CheckSystemFiles(const std::string& sys_folder, const Layout& layout,
                                std::uint32_t disk_bytes, bool labelled) {
  std::error_code error;
  // With an error argument, is_directory returns false instead of throwing, so an unreadable path
  // is reported as missing.
  if (!std::filesystem::is_directory(std::filesystem::u8path(sys_folder), error))
    return {SysFolderProblem::kMissing, {}};
  for (const FolderEntry& entry : EntriesOf(sys_folder)) {
    // An entry that is not a regular file fails the whole check, although FilesIn would only skip
    // it.
    if (!entry.regular_file) return {SysFolderProblem::kNotFile, entry.name};
  }
  const std::vector<std::string> names = FilesIn(sys_folder);
  if (names.empty()) return {SysFolderProblem::kEmpty, {}};
  if (FindIoSys(names).empty()) return {SysFolderProblem::kNoIoSys, {}};

  const std::uint32_t cluster_bytes = layout.ClusterBytes();
  std::uint64_t clusters_needed = 0;
  for (const std::string& name : names) {
    // The name is checked before the size, and files go in name order, so the first failing file
    // in that order is the one reported.
    if (!ShortName(name)) return {SysFolderProblem::kNotShortName, name};
    std::uint64_t bytes = 0;
    if (!platform::FileSize(PathIn(sys_folder, name), &bytes))
      return {SysFolderProblem::kMissing, name};
    clusters_needed += ClustersOf(bytes, cluster_bytes);
  }
  // The usable clusters are the fewer of two counts: those the covered sectors hold, and those the
  // FAT can address. The FAT holds 256 entries per sector, less the first two, which stand for no
  // cluster: one FAT sector allows 254 clusters.
  const std::uint64_t clusters = std::min<std::uint64_t>(
      ClusterCount(layout.CoveredBytes(disk_bytes) / kSectorBytes, layout.SectorsPerCluster(),
                   layout.fat_sectors),
      std::uint64_t{layout.fat_sectors} * 256 - 2);
  // Each 8.3 name takes one root entry, and a label takes one of the 512.
  const std::size_t root_entries = labelled ? 511 : 512;
  if (clusters_needed > clusters || names.size() > root_entries)
    return {SysFolderProblem::kTooLarge, {}};
  return {};
}

std::string SysFolderProblemText(const SysFolderCheck& check, const std::string& sys_folder,
                                 const FormatterTexts& texts) {
  // say puts one path into the text's single placeholder.
  const auto say = [&](FormatterText key, const std::string& path) { return FillIn(texts[key], {path}); };
  switch (check.problem) {
    case SysFolderProblem::kNone: return {};
    case SysFolderProblem::kMissing:
      return check.file.empty() ? say(FormatterText::kMsgSysMissing, sys_folder)
                                : say(FormatterText::kMsgSysUnreadable, PathIn(sys_folder, check.file));
    case SysFolderProblem::kEmpty: return say(FormatterText::kMsgSysEmpty, sys_folder);
    case SysFolderProblem::kNoIoSys: return say(FormatterText::kMsgSysNoIoSys, sys_folder);
    case SysFolderProblem::kNotShortName:
      return say(FormatterText::kMsgSysNotShortName, PathIn(sys_folder, check.file));
    case SysFolderProblem::kNotFile: return say(FormatterText::kMsgSysNotFile, PathIn(sys_folder, check.file));
    case SysFolderProblem::kTooLarge: return say(FormatterText::kMsgSysTooLarge, sys_folder);
  }
  // This is reached only by a value outside the enum.
  return {};
}

bool CopySystemFiles(const std::string& sys_folder, SystemFileTarget& target,
                     const FormatterTexts& texts, FormatUi& ui,
                     const std::function<void(int)>& wait_ms) {
  // The folder is listed again here, so what it holds now is what gets copied.
  const std::vector<std::string> names = FilesIn(sys_folder);
  if (names.empty()) return false;
  std::string io_sys = FindIoSys(names);
  // When no io.sys is found, the name io.sys is used as it stands.
  if (io_sys.empty()) io_sys = "io.sys";

  ui.SetStatusText(texts[FormatterText::kMsgMaking]);
  // Its outcome does not count here: the full copy below repeats it.
  target.CopyIn(PathIn(sys_folder, io_sys), io_sys);
  wait_ms(3000);
  bool copied = true;
  // The loop stops at the first failed copy; later files are not tried.
  for (const std::string& name : names) {
    if (!target.CopyIn(PathIn(sys_folder, name), name)) {
      copied = false;
      break;
    }
  }
  // The reason of a failed copy outlives the status text's update.
  const std::uint32_t error = platform::LastErrorCode();
  ui.SetStatusText("");
  platform::SetLastErrorCode(error);
  return copied;
}

}  // namespace formatter
