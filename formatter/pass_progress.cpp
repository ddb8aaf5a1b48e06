/*
 * Builds the progress lines of the low-level passes from localized texts: each stage maps to its
 * text key, which is followed by the chunk's sector and percentage for the dialog, or by done,
 * total and share for a terminal.
 */
#include "formatter/pass_progress.h"

#include <cstdio>

namespace formatter {
namespace {

FormatterText StageTextKey(PassStage stage) {
  switch (stage) {
    case PassStage::kSystemAreaWrite: return FormatterText::kMsgSystemAreaWrite;
    case PassStage::kSystemAreaRead: return FormatterText::kMsgSystemAreaRead;
    case PassStage::kDataAreaWrite: return FormatterText::kMsgDataAreaWrite;
    // kDataAreaRead falls through to the return after the switch, which also covers any value
    // outside the enum.
    case PassStage::kDataAreaRead: break;
  }
  return FormatterText::kMsgDataAreaRead;
}

}  // namespace

std::string PassProgressText(const FormatterTexts& texts, const PassProgress& progress) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, ": %u(%u%%)", static_cast<unsigned>(progress.sector),
                static_cast<unsigned>(progress.percent));
  return texts[StageTextKey(progress.stage)] + numbers;
}

// The same text closes both passes, as it always has.
std::string PassEndText(const FormatterTexts& texts) { return texts[FormatterText::kMsgDataAreaRead] + ": End"; }

std::string IdleProgressText(const FormatterTexts& texts) { return texts[FormatterText::kMsgCurrent] + ":"; }

std::string StageProgressText(const FormatterTexts& texts, PassStage stage, std::uint32_t done,
                              std::uint32_t sectors) {
  // A stage of zero sectors counts as finished, so there is no division by zero: 0 of 0 sectors
  // shows 100%.
  const std::uint64_t percent = sectors == 0 ? 100 : 100 * std::uint64_t{done} / sectors;
  return texts[StageTextKey(stage)] + ": " +
         FillIn(texts[FormatterText::kMsgSectorsDone],
                {std::to_string(done), std::to_string(sectors), std::to_string(percent)});
}

}  // namespace formatter
