#include "formatter/cli/terminal_format_ui.h"

#include <iostream>
#include <optional>

#include "platform/console.h"
#include "platform/stop_signal.h"
#include "platform/terminal_text.h"
#include "platform/text.h"

namespace formatter {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// Yes or No as typed: y/yes or n/no in any case, or the Chinese 是/否;
// anything else is no answer.
std::optional<bool> ReadAnswer(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(" \t\r");
  const std::string text =
      first == std::string::npos
          ? ""
          : platform::ToLowerAscii(typed.substr(first, typed.find_last_not_of(" \t\r") - first + 1));
  if (text == "y" || text == "yes" || text == "是") return true;
  if (text == "n" || text == "no" || text == "否") return false;
  return std::nullopt;
}

}  // namespace

bool TerminalFormatUi::AskYesNo(const std::string& text, const std::string& caption) {
  EndProgressLine();
  std::cerr << caption << ": " << text << ' ';
  if (assume_yes_) {
    std::cerr << "y\n";
    return true;
  }
  for (;;) {
    std::string answer;
    if (!std::getline(std::cin, answer)) {
      std::cerr << '\n';
      return false;
    }
    // A terminal has echoed the answer already; a log gets it from here.
    if (!platform::IsTerminal(stdin)) std::cerr << answer << '\n';
    if (const std::optional<bool> yes = ReadAnswer(answer)) return *yes;
    std::cerr << texts_[FormatterText::kMsgAnswerYesNo] << ' ';
  }
}

void TerminalFormatUi::ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) {
  EndProgressLine();
  if (icon == MessageIcon::kNone) {
    std::cout << caption << "\n\n" << text << std::flush;
  } else {
    std::cerr << caption << ' ' << text << '\n';
  }
}

void TerminalFormatUi::ShowPassProgress(const PassProgress& progress) {
  const bool new_stage = !stage_ || stage_->stage != progress.stage;
  // A new stage means the one before it is done.
  if (new_stage) FinishStage();
  stage_ = progress;
  // Progress comes once per 16 KiB chunk; a terminal needs far less, and a
  // log only the start of each stage.
  const auto now = std::chrono::steady_clock::now();
  if (!new_stage && (!terminal_ || now - last_shown_ < kProgressInterval)) return;
  last_shown_ = now;
  const std::string text = StageProgressText(texts_, progress.stage, progress.stage_done, progress.stage_sectors);
  if (!terminal_) {
    std::cerr << text << '\n';
    return;
  }
  RewriteLine(text);
}

void TerminalFormatUi::RewriteLine(const std::string& text) {
  // The last column stays free: a line that fills it wraps on some terminals.
  const std::string shown = platform::CutToColumns(text, columns_ - 1);
  std::cerr << platform::LineRewrite(shown, line_columns_) << std::flush;
  line_columns_ = platform::TextColumns(shown);
}

void TerminalFormatUi::FinishStage() {
  if (!stage_) return;
  const std::string done =
      StageProgressText(texts_, stage_->stage, stage_->stage_sectors, stage_->stage_sectors);
  if (terminal_) {
    RewriteLine(done);
    std::cerr << '\n';
  } else {
    std::cerr << done << '\n';
  }
  stage_.reset();
  line_columns_ = 0;
}

void TerminalFormatUi::EndProgressLine() {
  if (terminal_ && line_columns_ > 0) std::cerr << '\n';
  stage_.reset();
  line_columns_ = 0;
}

void TerminalFormatUi::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  EndProgressLine();
  std::cerr << text << '\n';
}

bool TerminalFormatUi::StopRequested() {
  if (stop_signal_ != 0) return true;
  stop_signal_ = platform::StopSignal();
  if (stop_signal_ == 0) return false;
  // The line shows where the run stopped, as the report will.
  if (terminal_ && stage_)
    RewriteLine(StageProgressText(texts_, stage_->stage, stage_->stage_done, stage_->stage_sectors));
  EndProgressLine();
  std::cerr << texts_[FormatterText::kMsgStopping] << '\n';
  return true;
}

void TerminalFormatUi::SetRunning(bool running, bool stoppable) {
  // Ctrl-C and its kin are Stop only while a run can be stopped; otherwise
  // they end the program as usual.
  if (running && stoppable)
    platform::CatchStopSignals();
  else
    platform::ReleaseStopSignals();
  if (!running) EndProgressLine();
}

}  // namespace formatter
