#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formatter {

// One entry of the formatter's drive list: a removable drive ("E:"), or a
// disk image file named on the command line, shown by its file name.
struct DriveEntry {
  std::string name;    // shown in the list and in the captions
  std::string target;  // what the volume routes open: the drive or the path
  bool image = false;
};

// The removable drives that hold a disk of the hard-disk kind, upper case,
// in the system's order, then those of `images` that can be formatted now.
std::vector<DriveEntry> EnumerateDrives(const std::vector<std::string>& images);

// The disk's volume label; none when the volume information cannot be read.
std::optional<std::string> ReadVolumeLabel(const DriveEntry& entry);

// The disk's size in bytes; 0 when it cannot be found or the entry names
// nothing (the blank placeholder).
std::uint32_t DiskSize(const DriveEntry& entry);

}  // namespace formatter
