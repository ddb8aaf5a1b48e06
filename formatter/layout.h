#pragma once
#include <array>
#include <cstdint>

namespace formatter {

constexpr std::uint32_t kSectorBytes = 512;
constexpr std::uint32_t kRootDirSectors = 32;  // 512 entries of 32 bytes

// Size classes: which family of layouts a disk size falls into.
enum class SizeClass {
  kPlainSmall,      // MiB value 30, 62, 94, 126: no partition table
  kPlainLarge,      // MiB value 31, 63, 95, 127
  kPartitioned,     // exactly 60669, 125181, 254205 or 512127 sectors
  kPartitionedAlt,  // exactly 249921 or 507717 sectors
  kComputed,        // any other supported size: computed layout
  kUnsupported,     // too large, or too small for a FAT16 volume
};

// Whether a disk of `size_class` may be made bootable: the plain layouts
// jump past the loader's start, and an unsupported size has no layout.
inline bool IsBootableClass(SizeClass size_class) {
  return size_class == SizeClass::kPartitioned || size_class == SizeClass::kPartitionedAlt ||
         size_class == SizeClass::kComputed;
}

// Boot sector, two FATs of `fat_sectors` each, and the root directory.
constexpr std::uint32_t SystemAreaSectors(std::uint32_t fat_sectors) {
  return 2 * fat_sectors + 1 + kRootDirSectors;
}

// The whole clusters of a volume of `sectors` after its system area.
std::uint32_t ClusterCount(std::uint32_t sectors, std::uint32_t per_cluster,
                           std::uint32_t fat_sectors);

// The FAT16 parameters chosen for a disk, kept from one drive selection to the
// next. `header` is bytes 0x00..0x2F of the boot sector.
struct Layout {
  SizeClass size_class = SizeClass::kComputed;
  int template_index = 0;
  std::array<std::uint8_t, 48> header{};
  std::uint16_t fat_sectors = 0;

  std::uint8_t SectorsPerCluster() const { return header[0x0D]; }
  std::uint32_t ClusterBytes() const { return SectorsPerCluster() * kSectorBytes; }
  std::uint32_t SystemAreaSectors() const { return formatter::SystemAreaSectors(fat_sectors); }
  // Sectors the file system claims: the 16-bit field, or the 32-bit one when it is 0.
  std::uint32_t FileSystemSectors() const;
  // The bytes of a disk of `disk_bytes` that the file system covers: the
  // whole disk, or only the layout's total sectors on a larger disk (a 286 MiB
  // disk gets the 30 MiB layout).
  std::uint32_t CoveredBytes(std::uint32_t disk_bytes) const {
    return (disk_bytes >> 9) > FileSystemSectors() ? FileSystemSectors() * kSectorBytes
                                                    : disk_bytes;
  }
};

// Sets `layout` for a disk of `size_bytes`. An unsupported size changes only
// the size class, so the earlier layout stays as it was.
void ChooseLayout(std::uint32_t size_bytes, Layout& layout);

// The largest disk, in bytes, that has a layout: 1 GiB.
constexpr std::uint32_t kLargestSupportedBytes = 1u << 30;

// The smallest disk, in bytes, that has a layout.
std::uint32_t SmallestSupportedBytes();

}  // namespace formatter
