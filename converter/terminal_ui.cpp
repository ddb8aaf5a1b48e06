/*
 * Shows one conversion on a terminal: messages go to one stream with the tool's prefix, and stages
 * go to the progress stream. When live, a stage is one line redrawn in place with "\r". Otherwise
 * it is one plain line per stage. line_width_ holds the width of the live line on screen, 0 when
 * none is open. StartStage, ShowMessage and EndStage use it to close that line with a newline
 * before anything else is printed.
 */
#include "converter/terminal_ui.h"

#include <thread>

#include "platform/stop_signal.h"
#include "platform/text.h"

namespace converter {

namespace {

const auto kRedrawInterval = std::chrono::milliseconds(100);
const auto kPollInterval = std::chrono::milliseconds(50);

}  // namespace

TerminalUi::TerminalUi(std::FILE* progress, std::FILE* messages, bool live)
    : progress_(progress), messages_(messages), live_(live) {}

void TerminalUi::ShowMessage(const std::string& text, MessageIcon icon) {
  // Closes any open live line first, so that the message does not land on the end of the status
  // line.
  EndStage();
  const char* prefix = icon == MessageIcon::kNone ? "" : "error: ";
  // The subject is left out when the text already starts with it. With subject "A001.rec", the
  // text "A001.rec: bad header" is not printed as "A001.rec: A001.rec: bad header".
  const std::string subject = subject_.empty() || text.compare(0, subject_.size(), subject_) == 0
                                  ? std::string()
                                  : subject_ + ": ";
  std::fprintf(messages_, "voxconv-cli: %s%s%s\n", prefix, subject.c_str(), text.c_str());
  std::fflush(messages_);
}

void TerminalUi::ShowFailure(const std::string&, MessageIcon, const std::string& reason) {
  ShowMessage(reason, MessageIcon::kError);
}

bool TerminalUi::StopRequested() { return platform::StopSignal() != 0; }

void TerminalUi::StartStage(const std::string& stage_text) {
  EndStage();
  stage_ = platform::Trim(stage_text);
  if (live_) {
    // Draws the stage with an empty indicator at once, so that the stage shows before the first
    // progress call.
    UpdateLine("");
  } else {
    std::fprintf(progress_, "%s\n", stage_.c_str());
    std::fflush(progress_);
  }
}

void TerminalUi::UpdateLine(const std::string& indicator) {
  if (!live_) return;
  std::string line = stage_ + " " + indicator;
  // Blank out what a longer earlier line left behind.
  std::size_t width = line.size();
  // With "Extracting 100%" (15 characters) on screen, the next "Extracting 5%" (13) gets 2
  // trailing spaces.
  if (width < line_width_) line.append(line_width_ - width, ' ');
  std::fprintf(progress_, "\r%s", line.c_str());
  std::fflush(progress_);
  // The width is kept for the next redraw to pad against, and for EndStage to know that a line is
  // open.
  line_width_ = width > 0 ? width : 1;
  last_update_ = std::chrono::steady_clock::now();
}

void TerminalUi::EndStage() {
  if (live_ && line_width_ > 0) {
    std::fprintf(progress_, "\n");
    std::fflush(progress_);
  }
  // Reset, so that a second EndStage prints no extra blank line.
  line_width_ = 0;
}

void TerminalUi::BeginExtraction(const std::string& stage_text) { StartStage(stage_text); }

void TerminalUi::ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) {
  if (!live_ || blocks_total <= 0) return;
  bool last = blocks_done == blocks_total;
  // Redraws at most every 100 ms, but never skips the last block. For example, 37 of 200 blocks
  // shows 18%.
  if (!last && std::chrono::steady_clock::now() - last_update_ < kRedrawInterval) return;
  UpdateLine(std::to_string(blocks_done * 100 / blocks_total) + "%");
}

void TerminalUi::EndExtraction() {
  UpdateLine("done");
  EndStage();
}

std::uint32_t TerminalUi::WaitForChild(const std::string& stage_text, platform::Process& child) {
  static const char kSpinner[] = {'|', '/', '-', '\\'};
  StartStage(stage_text);
  const auto start = std::chrono::steady_clock::now();
  std::uint32_t exit_code = 0;
  unsigned frame = 0;
  // Polls every 50 ms. A stop request ends the child and returns kUnknownExitCode instead of an
  // exit code.
  while (!ChildExitCode(child, &exit_code)) {
    if (StopRequested()) {
      child.Terminate();
      EndStage();
      return kUnknownExitCode;
    }
    std::this_thread::sleep_for(kPollInterval);
    if (std::chrono::steady_clock::now() - last_update_ >= kRedrawInterval) {
      auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
      // The spinner advances one of its 4 frames per redraw, beside the whole seconds since the
      // stage began.
      UpdateLine(std::string(1, kSpinner[frame++ % 4]) + " " + std::to_string(seconds.count()) + " s");
    }
  }
  UpdateLine("done");
  EndStage();
  return exit_code;
}

}  // namespace converter
