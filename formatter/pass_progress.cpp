#include "formatter/pass_progress.h"

#include <cstdio>

namespace formatter {
namespace {

TextKey StageTextKey(PassStage stage) {
  switch (stage) {
    case PassStage::kSystemAreaWrite: return kMsgSystemAreaWrite;
    case PassStage::kSystemAreaRead: return kMsgSystemAreaRead;
    case PassStage::kDataAreaWrite: return kMsgDataAreaWrite;
    case PassStage::kDataAreaRead: break;
  }
  return kMsgDataAreaRead;
}

}  // namespace

std::string PassProgressText(const LanguageTable& texts, const PassProgress& progress) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, ": %u(%u%%)", static_cast<unsigned>(progress.sector),
                static_cast<unsigned>(progress.percent));
  return texts[StageTextKey(progress.stage)] + numbers;
}

// The same text closes both passes, as it always has.
std::string PassEndText(const LanguageTable& texts) { return texts[kMsgDataAreaRead] + ": End"; }

std::string IdleProgressText(const LanguageTable& texts) { return texts[kMsgCurrent] + ":"; }

std::string StageProgressText(const LanguageTable& texts, PassStage stage, std::uint32_t done,
                              std::uint32_t sectors) {
  const std::uint64_t percent = sectors == 0 ? 100 : 100 * std::uint64_t{done} / sectors;
  return texts[StageTextKey(stage)] + ": " +
         FillIn(texts[kMsgSectorsDone],
                {std::to_string(done), std::to_string(sectors), std::to_string(percent)});
}

}  // namespace formatter
