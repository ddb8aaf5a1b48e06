#pragma once
#include <functional>
#include <string>

#include "formatter/format_state.h"
#include "formatter/format_ui.h"
#include "formatter/language_table.h"
#include "formatter/system_files.h"
#include "platform/volume.h"

namespace formatter {

enum class RunOutcome {
  kUnsupported,  // no layout for the disk; nothing written
  kDeclined,     // the user answered No; nothing written
  kFailed,       // the run-failure message was shown
  kStopped,      // Stop ended a low-level pass; the system area was written
  kDone,
};

// What a run works on besides the program state.
struct RunTargets {
  platform::Volume& volume;
  SystemFileTarget& system_files;  // used when the run makes the disk bootable
  std::string sys_folder;          // where the system files come from
  std::function<void(int)> wait_ms;
};

// One format run of the selected drive with the layout, flags and label in
// `state`: asks first, writes a new system area (after erasing and verifying
// the whole disk for a low-level run), copies the system files when bootable
// and shows the results report.
RunOutcome RunFormat(FormatState& state, const LanguageTable& texts, FormatUi& ui,
                     const RunTargets& targets);

}  // namespace formatter
