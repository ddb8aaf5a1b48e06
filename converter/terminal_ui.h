#pragma once
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "converter/conversion_ui.h"
#include "platform/thread.h"

namespace converter {

// What one conversion has to show, handed from the thread that runs it to
// the one that prints, so that the lines of several conversions come out
// one conversion after another.
class JobLog {
 public:
  enum class Stream { kOutputs, kMessages };  // standard output: the outputs made; standard error: the rest
  struct Line {
    Stream stream;
    std::string text;
  };
  // The stage a conversion is in, for the live status line.
  struct Status {
    std::string stage;  // empty between stages
    int percent = -1;   // of the extraction; -1 while a child program runs
    std::chrono::steady_clock::time_point since;
  };

  void Add(Stream stream, const std::string& text);
  void SetStage(const std::string& stage, int percent);
  void SetPercent(int percent);
  void ClearStage();
  // The conversion has nothing more to add.
  void End();

  // The lines added since the last call.
  std::vector<Line> TakeLines();
  Status status() const;
  bool ended() const;

 private:
  mutable platform::Mutex mutex_;
  std::vector<Line> lines_;
  Status status_;
  bool ended_ = false;
};

// The command-line converter's face for one conversion: every message goes
// to the conversion's log, named after the recording; the stages go to the
// live status line, or without one as plain lines.
class TerminalUi : public ConversionUi {
 public:
  // `subject` is the recording every message names first (empty for none).
  TerminalUi(JobLog& log, const std::string& subject, bool live);

  void ShowMessage(const std::string& text, MessageIcon icon) override;
  void ShowFailure(const std::string& dialog_text, MessageIcon icon, const std::string& reason) override;
  void BeginExtraction(const std::string& stage_text) override;
  void ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) override;
  void EndExtraction() override;
  bool MessageWaiting() override { return false; }
  void PumpOneMessage() override {}
  // Ends the child when the run is asked to stop.
  std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) override;
  bool StopRequested() override;
  void SetPlayerFile(const std::string&) override {}

 private:
  void StartStage(const std::string& stage_text, int percent);

  JobLog& log_;
  std::string subject_;
  bool live_;
};

// A running conversion as the status line shows it.
struct RunningJob {
  std::string name;  // the recording's file name
  JobLog::Status status;
};

// The live status line: how many of the run's conversions have ended, then
// each running one with its stage and indicator (without the stage texts
// when they do not fit), cut to `columns`.
std::string StatusLineText(std::size_t ended, std::size_t total, const std::vector<RunningJob>& running,
                           std::chrono::steady_clock::time_point now, std::size_t columns);

// The terminal of the run: prints the logs' lines to their streams and,
// when live, keeps one status line at the bottom of the error stream.
class TerminalScreen {
 public:
  TerminalScreen(std::FILE* outputs, std::FILE* messages, bool live);

  // Prints the lines a log has gained since the last call; false when a line
  // of the outputs could not be written.
  bool Print(JobLog& log);
  // Replaces the status line (only when live).
  void DrawStatus(const std::string& text);
  void ClearStatus();
  bool live() const { return live_; }

 private:
  std::FILE* outputs_;
  std::FILE* messages_;
  bool live_;
  std::size_t status_width_ = 0;  // of the status line on screen, 0 when none
};

}  // namespace converter
