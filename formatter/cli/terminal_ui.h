#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "formatter/format_state.h"
#include "formatter/format_ui.h"
#include "formatter/language_table.h"

namespace formatter {

// The format run on a terminal: questions read from standard input (or
// answered Yes in advance), the report on standard output, errors and
// progress on standard error, Ctrl-C (and the end of the terminal or of the
// service) as Stop.
class TerminalUi : public FormatUi {
 public:
  TerminalUi(FormatState& state, const LanguageTable& texts, bool assume_yes)
      : state_(state), texts_(texts), assume_yes_(assume_yes) {}

  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void ShowPassProgress(const PassProgress& progress) override;
  void ShowPassEnd() override;
  void ClearProgress() override {}
  void SetStatusText(const std::string& text) override;
  void HandOneMessage() override;
  void SetRunning(bool running, bool stoppable) override;
  void SetWaitCursor(bool) override {}
  void NotifyDriveChanged(const std::string&) override {}

  // The signal that stopped the run (SIGINT for Ctrl-C); 0 when none did.
  int stop_signal() const { return stop_signal_; }

 private:
  // Shows `text` of `stage` unless it came too soon after the last one;
  // `always` shows it regardless.
  void ShowProgressLine(const std::string& text, PassStage stage, bool always);
  void EndProgressLine();

  FormatState& state_;
  const LanguageTable& texts_;
  bool assume_yes_;
  bool progress_open_ = false;
  int stop_signal_ = 0;
  std::optional<PassStage> last_stage_;
  std::chrono::steady_clock::time_point last_shown_{};
};

}  // namespace formatter
