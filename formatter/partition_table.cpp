#include "formatter/partition_table.h"

#include <cstring>

#include "platform/little_endian.h"

namespace formatter {
namespace {

constexpr std::size_t kEntries = 0x1BE;
constexpr std::uint8_t kProtectiveType = 0xEE;

// A boot sector of a volume: a jump, 512 bytes per sector, a power-of-two
// cluster size, reserved sectors and FATs. The MBR's code area does not read
// like that.
bool IsVolumeBootSector(const std::uint8_t* s) {
  const bool jump = (s[0] == 0xEB && s[2] == 0x90) || s[0] == 0xE9;
  const std::uint8_t per_cluster = s[0x0D];
  return jump && platform::GetLe16(s + 0x0B) == 512 && per_cluster != 0 && (per_cluster & (per_cluster - 1)) == 0 &&
         platform::GetLe16(s + 0x0E) != 0 && s[0x10] != 0;
}

// An entry that describes a partition inside the disk.
bool IsPartitionEntry(const std::uint8_t* e, std::uint32_t disk_sectors) {
  const std::uint32_t first = platform::GetLe32(e + 8), count = platform::GetLe32(e + 12);
  return (e[0] == 0x00 || e[0] == 0x80) && e[4] != 0 && first != 0 && count != 0 &&
         first < disk_sectors;
}

}  // namespace

PartitionTable FindPartitionTable(const std::uint8_t* sector0, const std::uint8_t* sector1,
                                  std::uint32_t disk_sectors) {
  if (std::memcmp(sector1, "EFI PART", 8) == 0) return PartitionTable::kGpt;
  if (sector0[510] != 0x55 || sector0[511] != 0xAA || IsVolumeBootSector(sector0))
    return PartitionTable::kNone;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t* entry = sector0 + kEntries + 16 * i;
    if (entry[4] == kProtectiveType) return PartitionTable::kGpt;
    if (entry[4] == 0) continue;
    // One entry that is not one means the bytes are something else.
    if (!IsPartitionEntry(entry, disk_sectors)) return PartitionTable::kNone;
    any = true;
  }
  return any ? PartitionTable::kMbr : PartitionTable::kNone;
}

const char* PartitionTableName(PartitionTable table) {
  return table == PartitionTable::kGpt ? "GPT" : "MBR";
}

}  // namespace formatter
