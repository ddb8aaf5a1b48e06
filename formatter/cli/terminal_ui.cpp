#include "formatter/cli/terminal_ui.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "platform/console.h"

namespace formatter {
namespace {

// The signal that asked for a stop, 0 for none.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int signal) { g_interrupted = signal; }

// Ctrl-C, and the ends a closed terminal or a service manager bring: each
// stops a low-level pass as Stop does, so the system area is still written.
const int kStopSignals[] = {
    SIGINT, SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};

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

void TerminalUi::SetCurrentText(const std::string& text) {
  if (!running_) return;  // the idle text means nothing on a terminal
  // Progress comes once per 16 KiB chunk; the terminal needs far less. A new
  // stage, and the last text of a pass, are always shown.
  const std::string stage = text.substr(0, text.find(':'));
  const auto now = std::chrono::steady_clock::now();
  static const std::string kEnd = ": End";
  const bool ends = text.size() >= kEnd.size() &&
                    text.compare(text.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
  const bool new_stage = stage != last_stage_;
  if (!new_stage && !ends && now - last_shown_ < kProgressInterval) return;
  // A log file gets the start and end of each stage; a terminal one line that moves.
  static const bool terminal = platform::IsTerminal(stderr);
  if (!terminal && !new_stage && !ends) return;
  if (new_stage) EndProgressLine();
  last_stage_ = stage;
  last_shown_ = now;
  std::cerr << (terminal ? "\r" : "") << text << (terminal ? "    " : "\n") << std::flush;
  progress_open_ = terminal;
  if (ends) EndProgressLine();
}

void TerminalUi::SetStatusText(const std::string& text) {
  if (text.empty()) return;
  EndProgressLine();
  std::cerr << text << '\n';
}

void TerminalUi::HandOneMessage() {
  if (g_interrupted && state_.busy) {
    stop_signal_ = g_interrupted;
    g_interrupted = 0;
    EndProgressLine();
    std::cerr << "Stopping...\n";
    state_.busy = false;
  }
}

void TerminalUi::SetRunning(bool running, bool stoppable) {
  // These signals are Stop only while a run can be stopped; otherwise they
  // end the program as usual.
  running_ = running;
  g_interrupted = 0;
  for (int signal : kStopSignals) std::signal(signal, running && stoppable ? OnInterrupt : SIG_DFL);
  if (!running) EndProgressLine();
}

void TerminalUi::EndProgressLine() {
  if (progress_open_) std::cerr << '\n';
  progress_open_ = false;
  last_stage_.clear();
}

}  // namespace formatter
