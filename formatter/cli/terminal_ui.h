#pragma once
#include <chrono>
#include <string>

#include "formatter/format_state.h"
#include "formatter/format_ui.h"

namespace formatter {

// The format run on a terminal: questions read from standard input (or
// answered Yes in advance), the report on standard output, errors and
// progress on standard error, Ctrl-C (and the end of the terminal or of the
// service) as Stop.
class TerminalUi : public FormatUi {
 public:
  TerminalUi(FormatState& state, bool assume_yes) : state_(state), assume_yes_(assume_yes) {}

  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void SetCurrentText(const std::string& text) override;
  void SetTotalText(const std::string&) override {}
  void SetStatusText(const std::string& text) override;
  void HandOneMessage() override;
  void SetRunning(bool running, bool stoppable) override;
  void SetWaitCursor(bool) override {}
  void NotifyDriveChanged(const std::string&) override {}

  // The signal that stopped the run (SIGINT for Ctrl-C); 0 when none did.
  int stop_signal() const { return stop_signal_; }

 private:
  void EndProgressLine();

  FormatState& state_;
  bool assume_yes_;
  bool running_ = false;
  bool progress_open_ = false;
  int stop_signal_ = 0;
  std::string last_stage_;
  std::chrono::steady_clock::time_point last_shown_{};
};

}  // namespace formatter
