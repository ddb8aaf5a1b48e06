#pragma once
#include <cstdint>
#include <string>

#include "formatter/formatter_texts.h"

namespace formatter {

// The stages of the low-level passes: the system area, then the data area,
// each written with 0xFF (erase) or read back (verify).
enum class PassStage { kSystemAreaWrite, kSystemAreaRead, kDataAreaWrite, kDataAreaRead };

// Where a pass is: at the chunk that starts at `sector`, `percent` of the
// way through the disk (rounded down); `stage_done` of the `stage_sectors`
// of its stage are behind it.
struct PassProgress {
  PassStage stage;
  std::uint32_t sector;
  std::uint32_t percent;
  std::uint32_t stage_done;
  std::uint32_t stage_sectors;
};

// The dialog's progress texts in the language of `texts`:
// "Write data area: 30745(50%)" while a pass works, "Read data area: End"
// when either pass has ended, and "Current:" when no pass runs.
std::string PassProgressText(const FormatterTexts& texts, const PassProgress& progress);
std::string PassEndText(const FormatterTexts& texts);
std::string IdleProgressText(const FormatterTexts& texts);

// A terminal's progress line: the stage with how many of its sectors are
// done and the share of them, "Write data area: 30592 of 61287 sectors (49%)".
std::string StageProgressText(const FormatterTexts& texts, PassStage stage, std::uint32_t done,
                              std::uint32_t sectors);

}  // namespace formatter
