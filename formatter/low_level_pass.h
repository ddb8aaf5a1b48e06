#pragma once
#include <cstdint>
#include <vector>

#include "formatter/format_request.h"
#include "formatter/format_ui.h"
#include "formatter/formatter_texts.h"
#include "formatter/layout.h"
#include "platform/volume.h"

namespace formatter {

enum class PassMode { kErase, kVerify };

constexpr std::uint32_t kChunkSectors = 32;

// Sectors in the data-area chunk that starts `j` sectors into a data area of
// `n` sectors. The last chunk stops one sector short of the end.
inline std::uint32_t DataChunkSectors(std::uint32_t j, std::uint32_t n) {
  return j + kChunkSectors <= n ? kChunkSectors : n - 1 - j;
}

enum class PassOutcome {
  kDone,
  kFailed,   // the volume did not open, a transfer failed, or the system area did not verify
  kStopped,  // the user asked to stop
};

// Erases (writes 0xFF) or verifies (reads back 0xFF) the system area's first
// `data_start` sectors and the `data_sectors` after them, chunk by chunk,
// showing progress and asking `ui` whether to stop before each data chunk.
// A verify pass lists the clusters that do not read back in `report` and
// marks them bad in both FATs of `image` (of `layout`). A stop leaves where
// it happened in `report`, a failed transfer the system's reason.
PassOutcome LowLevelPass(platform::Volume& volume, std::uint32_t data_start,
                         std::uint32_t data_sectors, std::vector<std::uint8_t>& image,
                         PassMode mode, const Layout& layout, FormatReport& report,
                         const FormatterTexts& texts, FormatUi& ui);

}  // namespace formatter
