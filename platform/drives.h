#pragma once
#include <string>
#include <vector>

namespace platform {

// The system's drive letters. Linux has none: there, disk image files and
// removable block devices stand for drives (see volume.h).

// The roots of the logical drives ("C:\"), in the system's order.
std::vector<std::string> LogicalDriveStrings();

// True when the drive at `root` ("E:\") is of the removable kind.
bool IsRemovableDriveType(const std::string& root);

// The volume label of the drive at `root`; false, with the last error code
// set, when the volume information cannot be read.
bool GetVolumeLabel(const std::string& root, std::string* label);

// Tells the shell that everything on the drive at `root` changed.
void NotifyShellDriveChanged(const std::string& root);

}  // namespace platform
