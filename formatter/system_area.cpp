/*
 * Builds a FAT16 system area in memory. BuildBootSector lays the layout's header, fixed fields,
 * loader code and messages into one sector. BuildSystemArea puts that sector before two identical
 * FATs and the root directory, carries over the bad-cluster marks of an earlier FAT, and adds the
 * label. MarkBadCluster writes the bad mark into both FAT copies of that image.
 */
#include "formatter/system_area.h"

#include <algorithm>
#include <cstring>

#include "formatter/boot_code.h"
#include "formatter/volume_label.h"

namespace formatter {
namespace {

constexpr std::size_t kCodeOffset = 0x3E;
constexpr std::size_t kTextsOffset = 0x183;

void PutText(std::vector<std::uint8_t>& sector, std::size_t offset, const char* text,
             std::size_t length) {
  std::memcpy(&sector[offset], text, length);
}

}  // namespace

std::vector<std::uint8_t> BuildBootSector(const Layout& layout) {
  std::vector<std::uint8_t> sector(kSectorBytes, 0);
  std::copy(layout.header.begin(), layout.header.end(), sector.begin());
  PutText(sector, 0x030, "ME    ", 6);
  PutText(sector, 0x036, "FAT16   ", 8);
  BootCode code = BootLoaderCode();
  // The loader code is cut off where the texts start, so longer code never overwrites them.
  std::copy(code.bytes, code.bytes + std::min(code.size, kTextsOffset - kCodeOffset),
            sector.begin() + kCodeOffset);
  PutText(sector, kTextsOffset, "\r\nInvalid system disk\xFF", 22);
  PutText(sector, 0x199, "\r\nDisk I/O error\xFF", 17);
  PutText(sector, 0x1AA, "\r\nReplace the disk, and then press any key\r\n\0\0", 46);
  PutText(sector, 0x1D8, "IO      SYS", 11);
  PutText(sector, 0x1E3, "MSDOS   SYS", 11);
  sector[0x1FE] = 0x55;
  sector[0x1FF] = 0xAA;
  return sector;
}

std::uint32_t BuildSystemArea(const Layout& layout, const std::string& label,
                              const std::vector<std::uint8_t>* old_fat,
                              std::vector<std::uint8_t>& image) {
  const std::size_t fat_bytes = std::size_t{layout.fat_sectors} * kSectorBytes;
  // assign zeroes the whole area, so every FAT and directory entry not set below starts out free.
  image.assign(std::size_t{layout.SystemAreaSectors()} * kSectorBytes, 0);
  std::vector<std::uint8_t> boot = BuildBootSector(layout);
  std::copy(boot.begin(), boot.end(), image.begin());

  std::uint8_t* fat = &image[kSectorBytes];
  if (fat_bytes >= 4) {
    fat[0] = 0xF8;
    fat[1] = 0xFF;
    fat[2] = 0xFF;
    fat[3] = 0xFF;
  }
  std::uint32_t carried = 0;
  // An old FAT smaller than this layout's FAT is ignored. Each 0xFFF7 entry adds one cluster's
  // bytes, so with 2048-byte clusters three carried marks return 6144.
  if (old_fat != nullptr && old_fat->size() >= fat_bytes) {
    for (std::size_t p = 4; p + 2 <= fat_bytes; p += 2) {
      if ((*old_fat)[p] == 0xF7 && (*old_fat)[p + 1] == 0xFF) {
        fat[p] = 0xF7;
        fat[p + 1] = 0xFF;
        carried += layout.ClusterBytes();
      }
    }
  }
  // The second FAT is copied only after the carried marks are in, so both copies agree.
  std::memcpy(fat + fat_bytes, fat, fat_bytes);

  if (!label.empty()) {
    std::string upper = UpperCaseLabel(label);
    upper.resize(11, ' ');
    // The label is the first root directory entry, which follows the boot sector and both FATs.
    std::uint8_t* entry = &image[(1 + 2 * std::size_t{layout.fat_sectors}) * kSectorBytes];
    std::memcpy(entry, upper.data(), 11);
    entry[11] = 0x28;  // volume label, archive
    entry[22] = 0xE1;  // 15:23:02
    entry[23] = 0x7A;
    entry[24] = 0x73;  // 19 November 2002
    entry[25] = 0x2D;
    std::memcpy(&image[0x2B], upper.data(), 11);
  }
  return carried;
}

bool MarkBadCluster(const Layout& layout, std::uint32_t entry, std::vector<std::uint8_t>& image) {
  const std::size_t fat_bytes = std::size_t{layout.fat_sectors} * kSectorBytes;
  const std::size_t offset = std::size_t{entry} * 2;
  // An entry past one FAT's end, or an image too short for both FATs, returns false so that it is
  // not counted.
  if (offset + 2 > fat_bytes || image.size() < kSectorBytes + 2 * fat_bytes) return false;
  for (std::size_t copy = 0; copy < 2; ++copy) {
    std::uint8_t* p = &image[kSectorBytes + copy * fat_bytes + offset];
    p[0] = 0xF7;
    p[1] = 0xFF;
  }
  return true;
}

}  // namespace formatter
