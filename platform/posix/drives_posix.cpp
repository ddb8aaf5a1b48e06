// Linux has no drive letters: the list is empty and nothing names a drive.
#include <cerrno>

#include "platform/drives.h"
#include "platform/system_info.h"

namespace platform {

std::vector<std::string> LogicalDriveStrings() { return {}; }

bool IsRemovableDriveType(const std::string&) { return false; }

bool GetVolumeLabel(const std::string&, std::string*) {
  SetLastErrorCode(ENOENT);
  return false;
}

void NotifyShellDriveChanged(const std::string&) {}

}  // namespace platform
