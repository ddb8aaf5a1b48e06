#pragma once
#include <cstdint>

namespace formatter {

enum class PartitionTable { kNone, kMbr, kGpt };

// The partition table that a disk's first two sectors hold, judged from the
// bytes themselves: a GPT header in sector 1 or a protective entry, or an MBR
// entry that describes a partition. A volume boot sector (a FAT boot sector
// with its BPB, such as every format writes) is no table, whatever its code
// area happens to hold.
PartitionTable FindPartitionTable(const std::uint8_t* sector0, const std::uint8_t* sector1,
                                  std::uint32_t disk_sectors);

// "MBR", "GPT".
const char* PartitionTableName(PartitionTable table);

}  // namespace formatter
