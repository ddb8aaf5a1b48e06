#pragma once
#include <functional>

#include "formatter/format_request.h"
#include "formatter/format_ui.h"
#include "formatter/formatter_texts.h"
#include "formatter/run_preparation.h"

namespace formatter {

enum class RunOutcome {
  kUnsupported,  // no layout for the disk; nothing written
  kDeclined,     // the user answered No; nothing written
  kFailed,       // the run-failure message was shown
  kStopped,      // Stop ended a low-level pass; the system area was written
  kDone,
};

struct RunResult {
  RunOutcome outcome;
  FormatReport report;
};

// One format run of a prepared volume with the request and layout fixed in
// `run`: asks first, writes a new system area (after erasing and verifying
// the whole disk for a low-level run), copies the system files when bootable
// and shows the results report. `wait_ms` pauses after io.sys is copied.
RunResult RunFormat(const PreparedRun& run, const FormatterTexts& texts, FormatUi& ui,
                    const std::function<void(int)>& wait_ms);

}  // namespace formatter
