#pragma once
#include <string>

#include "platform/outcome.h"

namespace platform {

// Why the block device `name` may not be formatted, judged from its folder
// in /sys (`sysfs`; a partition's folder lies inside its disk's): a disk that
// is not removable, or a whole disk that holds partitions (the volume is the
// partition: formatting the disk would destroy the partition table). Done
// when it may be formatted as far as /sys can tell.
Outcome CheckBlockDevice(const std::string& name, const std::string& sysfs);

}  // namespace platform
