#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formatter/layout.h"

namespace formatter {

// The 512-byte boot sector of `layout`, without a label ("NO NAME").
std::vector<std::uint8_t> BuildBootSector(const Layout& layout);

// Fills `image` with the whole system area of `layout`: boot sector, two
// identical FATs and the root directory. `label` must already be valid (it is
// written in upper case; empty writes none). `old_fat`, when not null, holds
// the F sectors read from sector 1 of the disk; its bad-cluster marks are
// carried over (a quick format). Returns the bytes in carried-over clusters.
std::uint32_t BuildSystemArea(const Layout& layout, const std::string& label,
                              const std::vector<std::uint8_t>* old_fat,
                              std::vector<std::uint8_t>& image);

// Marks FAT entry `entry` bad (0xFFF7) in both FATs of `image`; false, and
// nothing changed, when the entry lies beyond the FATs.
bool MarkBadCluster(const Layout& layout, std::uint32_t entry, std::vector<std::uint8_t>& image);

}  // namespace formatter
