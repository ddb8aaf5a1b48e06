#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "formatter/format_ui.h"
#include "formatter/formatter_texts.h"

namespace formatter {

// The format run on a terminal: questions read from standard input (or
// answered Yes in advance), the report on standard output, errors and
// progress on standard error, Ctrl-C (and the end of the terminal or of the
// service) as Stop. Progress is one line per stage that moves on a terminal
// of `columns` (0: no terminal), cut to fit it, and the start and end of each
// stage in a log, in the same words.
class TerminalFormatUi : public FormatUi {
 public:
  TerminalFormatUi(const FormatterTexts& texts, bool assume_yes, std::size_t columns)
      : texts_(texts), assume_yes_(assume_yes), terminal_(columns > 0), columns_(columns) {}

  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void ShowPassProgress(const PassProgress& progress) override;
  void ShowPassEnd() override { FinishStage(); }
  void ClearProgress() override {}
  void SetStatusText(const std::string& text) override;
  bool StopRequested() override;
  void SetRunning(bool running, bool stoppable) override;
  void SetWaitCursor(bool) override {}
  void NotifyDriveChanged(const std::string&) override {}

  // The signal that stopped the run (SIGINT for Ctrl-C); 0 when none did.
  int stop_signal() const { return stop_signal_; }

 private:
  // Rewrites the terminal's progress line with `text`, blanking what is left
  // of a longer line before it; never wider than the terminal, where a
  // wrapped line would leave a new row at every update.
  void RewriteLine(const std::string& text);
  // The stage on the line is complete: shows it so and ends the line.
  void FinishStage();
  // Ends the line where it stands, for other output.
  void EndProgressLine();

  const FormatterTexts& texts_;
  bool assume_yes_;
  bool terminal_;
  std::size_t columns_;
  int stop_signal_ = 0;
  std::optional<PassProgress> stage_;  // the stage on the line
  std::size_t line_columns_ = 0;       // of the text on the terminal's line
  std::chrono::steady_clock::time_point last_shown_{};
};

}  // namespace formatter
