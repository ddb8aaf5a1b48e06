#pragma once
#include <string>

namespace platform {

// Whether the block device whose folder in /sys is `sysfs` lies on a
// removable disk: a partition's folder lies inside its disk's, whose flag
// it shares.
bool IsOnRemovableDisk(const std::string& sysfs);

}  // namespace platform
