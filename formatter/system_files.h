#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "formatter/format_ui.h"
#include "formatter/formatter_texts.h"
#include "formatter/layout.h"

namespace formatter {

// Where system files go: the root folder of a freshly formatted volume.
class SystemFileTarget {
 public:
  virtual ~SystemFileTarget() = default;
  // Copies the file at `source` to the root as `name`, replacing a file of
  // that name. False when it could not be copied.
  virtual bool CopyIn(const std::string& source, const std::string& name) = 0;
};

// Copies through the file system of a mounted drive ("E:").
class DriveFileTarget : public SystemFileTarget {
 public:
  explicit DriveFileTarget(std::string drive) : drive_(std::move(drive)) {}
  bool CopyIn(const std::string& source, const std::string& name) override;

 private:
  std::string drive_;
};

// The bytes the files of `sys_folder` take on a disk with `layout`: their
// whole clusters, as the disk's free space counts them.
std::uint32_t SystemFilesBytes(const std::string& sys_folder, const Layout& layout);

// What keeps the sys folder from making a disk bootable.
enum class SysFolderProblem { kNone, kMissing, kEmpty, kNoIoSys, kNotShortName, kNotFile, kTooLarge };

struct SysFolderCheck {
  SysFolderProblem problem = SysFolderProblem::kNone;
  std::string file;  // the entry at fault, for kNotShortName and kNotFile
};

// Checks, before anything is written, that the files of `sys_folder` can make
// a disk of `disk_bytes` with `layout` bootable: there are files, io.sys among
// them, each a regular file (no folder, FIFO or device, which could not be
// copied or would never end) with a short (8.3) name, and together they fit
// the file system's clusters and root entries (one entry less with a label).
SysFolderCheck CheckSystemFiles(const std::string& sys_folder, const Layout& layout,
                                std::uint32_t disk_bytes, bool labelled);

// The problem in one line for the user, in the language of `texts`.
std::string SysFolderProblemText(const SysFolderCheck& check, const std::string& sys_folder,
                                 const FormatterTexts& texts);

// Makes the disk bootable: copies io.sys first (it must take the first root
// entry and the first clusters), waits `wait_ms(3000)` for it to settle, then
// every file of `sys_folder` in name order, io.sys again among them. True
// when every file was copied; an absent or empty sys folder is a failure.
bool CopySystemFiles(const std::string& sys_folder, SystemFileTarget& target,
                     const FormatterTexts& texts, FormatUi& ui,
                     const std::function<void(int)>& wait_ms);

}  // namespace formatter
