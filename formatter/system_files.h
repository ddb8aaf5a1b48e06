#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "formatter/format_ui.h"
#include "formatter/language_table.h"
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

// Bytes the system files will take, estimated from the layout.
std::uint32_t EstimateSystemFilesBytes(const Layout& layout);

// Makes the disk bootable: copies io.sys first (it must take the first root
// entry and the first clusters), waits `wait_ms(3000)` for it to settle, then
// every file of `sys_folder` in name order, io.sys again among them. True
// when every file was copied; an absent or empty sys folder is a failure.
bool CopySystemFiles(const std::string& sys_folder, SystemFileTarget& target,
                     const LanguageTable& texts, FormatUi& ui,
                     const std::function<void(int)>& wait_ms);

}  // namespace formatter
