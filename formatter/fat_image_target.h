#pragma once
#include <optional>
#include <string>

#include "formatter/system_files.h"
#include "platform/volume.h"

namespace formatter {

// Copies files into the root folder of a FAT16 volume by writing its sectors
// directly: for a disk image, or a device that no file system has mounted.
class FatImageTarget : public SystemFileTarget {
 public:
  explicit FatImageTarget(platform::Volume& volume) : volume_(volume) {}
  bool CopyIn(const std::string& source, const std::string& name) override;

 private:
  platform::Volume& volume_;
};

// The 11-byte directory name of `name` ("io.sys" -> "IO      SYS"); none
// when it is no valid short name.
std::optional<std::string> ShortName(const std::string& name);

}  // namespace formatter
