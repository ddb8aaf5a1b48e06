#pragma once
// The converter's extraction of a recording, written out independently of
// the packer so that the tests check the packer against the reader's rule:
// skip the 512-byte header, take whole 512-byte blocks, and from each record
// rebuild word i from stored byte i (low) and stored byte i + words (high).
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> ExtractByRule(const std::vector<std::uint8_t>& recording,
                                               std::size_t record_size,
                                               std::size_t records_per_block) {
  std::vector<std::uint8_t> out;
  const long blocks = (static_cast<long>(recording.size()) - 512) / 512;
  const std::size_t words = record_size / 2;
  for (long b = 0; b < blocks; ++b) {
    for (std::size_t r = 0; r < records_per_block; ++r) {
      const std::uint8_t* stored = recording.data() + 512 + b * 512 + r * record_size;
      for (std::size_t i = 0; i < words; ++i) {
        out.push_back(stored[i]);
        out.push_back(stored[words + i]);
      }
    }
  }
  return out;
}
