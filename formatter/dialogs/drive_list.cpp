#include "formatter/dialogs/drive_list.h"

#include <memory>
#include <optional>

#include "formatter/layout.h"
#include "platform/drives.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/volume.h"

namespace formatter {
namespace {

// An image's name in the list: its file name, or the path as given when
// another image has the same file name.
std::string ImageEntryName(const std::string& image, const std::vector<std::string>& images) {
  for (const std::string& other : images) {
    if (other != image && platform::FileNameOf(other) == platform::FileNameOf(image)) return image;
  }
  return platform::FileNameOf(image);
}

// The label in the extended boot record of a FAT boot sector; none when the
// sector cannot be read.
std::optional<std::string> BootSectorLabel(platform::Volume& volume) {
  std::uint8_t sector[kSectorBytes];
  if (volume.ReadSectors(sector, 0, 1) != platform::VolumeResult::kOk) return std::nullopt;
  const bool fat = sector[510] == 0x55 && sector[511] == 0xAA && sector[0x26] == 0x29 &&
                   std::string(reinterpret_cast<const char*>(&sector[0x36]), 3) == "FAT";
  std::string text = fat ? std::string(reinterpret_cast<const char*>(&sector[0x2B]), 11) : "";
  text.erase(text.find_last_not_of(' ') + 1);
  return text == "NO NAME" ? "" : text;
}

}  // namespace

std::vector<DriveEntry> EnumerateDrives(const std::vector<std::string>& images) {
  std::vector<DriveEntry> drives;
  for (const std::string& root : platform::LogicalDriveStrings()) {
    if (!platform::IsRemovableDriveType(root)) continue;
    const std::string drive = platform::ToUpperAscii(root.substr(0, 2));
    if (platform::IsRemovableDisk(drive)) drives.push_back({drive, drive, false});
  }
  for (const std::string& image : images) {
    // A drive ("E:", "e:" too) goes by the drive route only, never as an image.
    if (!platform::IsDriveName(platform::ToUpperAscii(image)) &&
        platform::CheckFormatTarget(image).problem == platform::TargetProblem::kNone)
      drives.push_back({ImageEntryName(image, images), image, true});
  }
  return drives;
}

std::optional<std::string> ReadVolumeLabel(const DriveEntry& entry) {
  if (entry.target.empty()) return std::nullopt;
  if (entry.image) return BootSectorLabel(*platform::VolumeByName(entry.target));
  std::string label;
  if (!platform::GetVolumeLabel(entry.target + "\\", &label)) return std::nullopt;
  return label;
}

std::uint32_t DiskSize(const DriveEntry& entry) {
  if (entry.target.empty()) return 0;
  return platform::VolumeByName(entry.target)->GetDiskSize();
}

}  // namespace formatter
