#include "formatter/layout.h"

#include <cstring>

#include "platform/little_endian.h"

namespace formatter {
namespace {

struct TemplateRow {
  SizeClass size_class;
  int index;
  std::uint8_t jump;  // second byte of the EB xx 90 jump
  std::uint8_t oem[8];
  std::uint8_t sectors_per_cluster;
  std::uint16_t total16;
  std::uint16_t fat_sectors;
  std::uint16_t sectors_per_track;
  std::uint16_t heads;
  std::uint32_t hidden;
  std::uint32_t total32;
  std::uint32_t serial;
};

// The fixed layouts the player's disks come with, and the computed one last.
// Classes 0 and 1 jump past the first two loader bytes; they are never bootable.
const TemplateRow kRows[] = {
    {SizeClass::kPlainSmall, 0, 0x3E, {0x2A, 0x79, 0x5A, 0x68, 0x63, 0x49, 0x48, 0x43}, 4, 61440, 60, 32, 64, 0, 0, 0x1206124C},
    {SizeClass::kPlainSmall, 1, 0x3E, {0x2A, 0x6A, 0x22, 0x69, 0x2B, 0x49, 0x48, 0x43}, 4, 0, 124, 32, 64, 0, 126976, 0x17ED1611},
    {SizeClass::kPlainSmall, 2, 0x3E, {0x2A, 0x69, 0x2E, 0x5E, 0x33, 0x49, 0x48, 0x43}, 4, 0, 188, 32, 64, 0, 192512, 0x17F43719},
    {SizeClass::kPlainSmall, 3, 0x3E, {0x2A, 0x68, 0x6F, 0x3C, 0x55, 0x49, 0x48, 0x43}, 4, 0, 252, 32, 64, 0, 258048, 0x17F91561},
    {SizeClass::kPlainLarge, 0, 0x3E, {0x2A, 0x67, 0x34, 0x75, 0x38, 0x49, 0x48, 0x43}, 4, 63488, 62, 32, 64, 0, 0, 0x15F02014},
    {SizeClass::kPlainLarge, 1, 0x3E, {0x2A, 0x6A, 0x22, 0x69, 0x2B, 0x49, 0x48, 0x43}, 4, 0, 126, 32, 64, 0, 129024, 0x17ED1611},
    {SizeClass::kPlainLarge, 2, 0x3E, {0x2A, 0x69, 0x2E, 0x5E, 0x33, 0x49, 0x48, 0x43}, 4, 0, 190, 32, 64, 0, 194560, 0x17F43719},
    {SizeClass::kPlainLarge, 3, 0x3E, {0x2A, 0x68, 0x6F, 0x3C, 0x55, 0x49, 0x48, 0x43}, 4, 0, 254, 32, 64, 0, 260096, 0x17F91561},
    {SizeClass::kPartitioned, 0, 0x3C, {0x4D, 0x53, 0x57, 0x49, 0x4E, 0x34, 0x2E, 0x31}, 4, 60669, 60, 63, 32, 63, 0, 0x110E3D24},
    {SizeClass::kPartitioned, 1, 0x3C, {0x2B, 0x25, 0x41, 0x55, 0x51, 0x49, 0x48, 0x43}, 4, 0, 122, 63, 32, 63, 125181, 0x18F82362},
    {SizeClass::kPartitioned, 2, 0x3C, {0x2B, 0x26, 0x37, 0x69, 0x48, 0x49, 0x48, 0x43}, 4, 0, 248, 63, 32, 63, 254205, 0x18FD1624},
    {SizeClass::kPartitioned, 3, 0x3C, {0x2B, 0x26, 0x22, 0x5C, 0x4C, 0x49, 0x48, 0x43}, 8, 0, 250, 63, 32, 63, 512127, 0x19002D67},
    {SizeClass::kPartitionedAlt, 2, 0x3C, {0x2B, 0x24, 0x6D, 0x69, 0x46, 0x49, 0x48, 0x43}, 4, 0, 244, 63, 32, 63, 249921, 0x12D53058},
    {SizeClass::kPartitionedAlt, 3, 0x3C, {0x2B, 0x24, 0x6D, 0x69, 0x46, 0x49, 0x48, 0x43}, 8, 0, 248, 63, 32, 63, 507717, 0x12D53058},
    {SizeClass::kComputed, 0, 0x3C, {0x2B, 0x24, 0x6D, 0x69, 0x46, 0x49, 0x48, 0x43}, 4, 0, 244, 63, 32, 63, 0, 0x12D53058},
};

// Readers decide between FAT12 and FAT16 by the cluster count alone.
constexpr std::uint32_t kMinFat16Clusters = 4085;

std::array<std::uint8_t, 48> BuildHeader(const TemplateRow& row) {
  std::array<std::uint8_t, 48> h{};
  h[0x00] = 0xEB;
  h[0x01] = row.jump;
  h[0x02] = 0x90;
  std::memcpy(&h[0x03], row.oem, 8);
  platform::PutLe16(&h[0x0B], kSectorBytes);
  h[0x0D] = row.sectors_per_cluster;
  platform::PutLe16(&h[0x0E], 1);  // reserved sectors
  h[0x10] = 2;         // FATs
  platform::PutLe16(&h[0x11], 512);  // root entries
  platform::PutLe16(&h[0x13], row.total16);
  h[0x15] = 0xF8;  // media descriptor
  platform::PutLe16(&h[0x16], row.fat_sectors);
  platform::PutLe16(&h[0x18], row.sectors_per_track);
  platform::PutLe16(&h[0x1A], row.heads);
  platform::PutLe32(&h[0x1C], row.hidden);
  platform::PutLe32(&h[0x20], row.total32);
  h[0x24] = 0x80;  // drive number
  h[0x25] = 0;
  h[0x26] = 0x29;  // extended boot signature
  platform::PutLe32(&h[0x27], row.serial);
  std::memcpy(&h[0x2B], "NO NA", 5);  // rest of "NO NAME" follows in the boot image
  return h;
}

void Pick(const TemplateRow& row, Layout& layout) {
  layout.size_class = row.size_class;
  layout.template_index = row.index;
  layout.header = BuildHeader(row);
  layout.fat_sectors = row.fat_sectors;
}

const TemplateRow* FindRow(SizeClass size_class, int index) {
  for (const TemplateRow& row : kRows)
    if (row.size_class == size_class && row.index == index) return &row;
  return nullptr;
}

std::uint32_t FatSectorsFor(std::uint32_t sectors, std::uint32_t per_cluster) {
  std::uint32_t entries_per_fat_sector = per_cluster * 256;
  return (sectors + entries_per_fat_sector - 1) / entries_per_fat_sector;
}

}  // namespace

std::uint32_t ClusterCount(std::uint32_t sectors, std::uint32_t per_cluster,
                           std::uint32_t fat_sectors) {
  const std::uint32_t system_area = SystemAreaSectors(fat_sectors);
  return sectors > system_area ? (sectors - system_area) / per_cluster : 0;
}

std::uint32_t Layout::FileSystemSectors() const {
  std::uint32_t total16 = platform::GetLe16(&header[0x13]);
  return total16 != 0 ? total16 : platform::GetLe32(&header[0x20]);
}

void ChooseLayout(std::uint32_t size_bytes, Layout& layout) {
  const std::uint32_t mib = (size_bytes >> 20) & 0xFF;
  const std::uint32_t sectors = size_bytes >> 9;

  switch (mib) {
    case 30: case 62: case 94: case 126:
      return Pick(*FindRow(SizeClass::kPlainSmall, static_cast<int>(mib / 32)), layout);
    case 31: case 63: case 95: case 127:
      return Pick(*FindRow(SizeClass::kPlainLarge, static_cast<int>(mib / 32)), layout);
  }
  switch (sectors) {
    case 60669: return Pick(*FindRow(SizeClass::kPartitioned, 0), layout);
    case 125181: return Pick(*FindRow(SizeClass::kPartitioned, 1), layout);
    case 254205: return Pick(*FindRow(SizeClass::kPartitioned, 2), layout);
    case 512127: return Pick(*FindRow(SizeClass::kPartitioned, 3), layout);
    case 249921: return Pick(*FindRow(SizeClass::kPartitionedAlt, 2), layout);
    case 507717: return Pick(*FindRow(SizeClass::kPartitionedAlt, 3), layout);
  }
  if (size_bytes > kLargestSupportedBytes) {
    layout.size_class = SizeClass::kUnsupported;
    return;
  }
  std::uint32_t per_cluster = size_bytes <= (128u << 20) ? 4
                              : size_bytes <= (256u << 20) ? 8
                              : size_bytes <= (512u << 20) ? 16 : 32;
  std::uint32_t fat_sectors = FatSectorsFor(sectors, per_cluster);
  // A small disk at 4 sectors per cluster would have too few clusters for
  // FAT16, and every reader would take the volume for FAT12 and misread the
  // FAT: smaller clusters keep it FAT16; a disk too small even for clusters of
  // one sector has no FAT16 layout at all.
  while (ClusterCount(sectors, per_cluster, fat_sectors) < kMinFat16Clusters) {
    if (per_cluster == 1) {
      layout.size_class = SizeClass::kUnsupported;
      return;
    }
    per_cluster /= 2;
    fat_sectors = FatSectorsFor(sectors, per_cluster);
  }
  Pick(*FindRow(SizeClass::kComputed, 0), layout);
  layout.header[0x0D] = static_cast<std::uint8_t>(per_cluster);
  platform::PutLe16(&layout.header[0x16], fat_sectors);
  platform::PutLe16(&layout.header[0x13], sectors < 65536 ? sectors : 0);
  platform::PutLe32(&layout.header[0x20], sectors < 65536 ? 0 : sectors);
  layout.fat_sectors = static_cast<std::uint16_t>(fat_sectors);
}

std::uint32_t SmallestSupportedBytes() {
  // Only small computed layouts run out of clusters, and more sectors never
  // give fewer: the first size with a layout is the smallest.
  static const std::uint32_t smallest = [] {
    Layout layout;
    std::uint32_t sectors = 1;
    for (;; ++sectors) {
      ChooseLayout(sectors * kSectorBytes, layout);
      if (layout.size_class != SizeClass::kUnsupported) break;
    }
    return sectors * kSectorBytes;
  }();
  return smallest;
}

}  // namespace formatter
