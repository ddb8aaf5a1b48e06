#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formatter/layout.h"

namespace formatter {

// What the format routes read from, and leave in, the program between runs.
struct FormatState {
  std::string drive;  // the selected drive (or image path)
  std::string label;  // volume label to write; emptied when rejected
  bool quick = true;
  bool low_level = false;
  bool bootable = false;
  bool busy = false;  // set for a whole run; Stop clears it
  std::uint16_t language = 0x0409;
  Layout layout;  // left by the last ChooseLayout

  // Figures of the last run, reset when a run starts.
  std::vector<std::uint32_t> bad_clusters;  // counted from 0 at the data area
  std::uint32_t cluster_bytes = 0;
  std::uint32_t bad_bytes = 0;
  std::uint32_t system_files_bytes = 0;
  std::uint32_t total_bytes = 0;
};

enum class FormatType { kQuick, kFull, kLow };

// The flags each format type sets: Quick keeps old bad-cluster marks, Low
// erases and verifies the whole disk first, Full does neither.
inline void SetFormatType(FormatState& state, FormatType type) {
  state.quick = type == FormatType::kQuick;
  state.low_level = type == FormatType::kLow;
}

}  // namespace formatter
