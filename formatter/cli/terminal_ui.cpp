#include "formatter/cli/terminal_ui.h"

#include <cstdio>
#include <iostream>

#include "platform/console.h"
#include "platform/stop_signal.h"

namespace formatter {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(250);

}  // namespace

bool TerminalUi::AskYesNo(const std::string& text, const std::string& caption) {
  EndProgressLine();
  std::cerr << caption << ": " << text << ' ';
  if (assume_yes_) {
    std::cerr << "y\n";
    return true;
  }
  std::string answer;
  if (!std::getline(std::cin, answer)) {
    std::cerr << '\n';
    return false;
  }
  // A terminal has echoed the answer already; a log gets it from here.
  if (!platform::IsTerminal(stdin)) std::cerr << answer << '\n';
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

void TerminalUi::ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) {
  EndProgressLine();
  if (icon == MessageIcon::kNone) {
    std::cout << caption << "\n\n" << text << std::flush;
  } else {
    std::cerr << caption << ' ' << text << '\n';
  }
}

void TerminalUi::ShowPassProgress(const PassProgress& progress) {
  ShowProgressLine(PassProgressText(texts_, progress), progress.stage, false);
}

void TerminalUi::ShowPassEnd() {
  // The end reads as the last stage of the verify pass.
  ShowProgressLine(PassEndText(texts_), PassStage::kDataAreaRead, true);
  EndProgressLine();
}

void TerminalUi::ShowProgressLine(const std::string& text, PassStage stage, bool always) {
  // Progress comes once per 16 KiB chunk; the terminal needs far less. A new
  // stage is always shown.
  const auto now = std::chrono::steady_clock::now();
  const bool new_stage = stage != last_stage_;
  if (!new_stage && !always && now - last_shown_ < kProgressInterval) return;
  // A log file gets the start and end of each stage; a terminal one line that moves.
  static const bool terminal = platform::IsTerminal(stderr);
  if (!terminal && !new_stage && !always) return;
  if (new_stage) EndProgressLine();
  last_stage_ = stage;
  last_shown_ = now;
  std::cerr << (terminal ? "\r" : "") << text << (terminal ? "    " : "\n") << std::flush;
  progress_open_ = terminal;
}

void TerminalUi::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  EndProgressLine();
  std::cerr << text << '\n';
}

void TerminalUi::HandOneMessage() {
  const int signal = platform::StopSignal();
  if (signal != 0 && state_.busy) {
    stop_signal_ = signal;
    EndProgressLine();
    std::cerr << "Stopping...\n";
    state_.busy = false;
  }
}

void TerminalUi::SetRunning(bool running, bool stoppable) {
  // Ctrl-C and its kin are Stop only while a run can be stopped; otherwise
  // they end the program as usual.
  if (running && stoppable)
    platform::CatchStopSignals();
  else
    platform::ReleaseStopSignals();
  if (!running) EndProgressLine();
}

void TerminalUi::EndProgressLine() {
  if (progress_open_) std::cerr << '\n';
  progress_open_ = false;
  last_stage_.reset();
}

}  // namespace formatter
