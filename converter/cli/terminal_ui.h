#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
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

// How the stages of the conversions are shown.
enum class StageDisplay {
  kLiveLine,    // in the live status line of a terminal
  kPlainLines,  // as lines of their own that name the recording
  kNone,        // not at all (quiet)
};

// The command-line converter's face for one conversion: every message goes
// to the conversion's log, named after the recording; the stages go to the
// live status line, or as plain lines.
class TerminalConversionUi : public ConversionUi {
 public:
  // `subject` is the recording every message names first (empty for none).
  TerminalConversionUi(JobLog& log, const std::string& subject, StageDisplay stages);

  void ShowMessage(const std::string& text, MessageIcon icon) override;
  void ShowFailure(const std::string& dialog_text, MessageIcon icon, const std::string& reason) override;
  void BeginExtraction(const std::string& stage_text) override;
  void ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) override;
  void EndExtraction() override;
  bool MessageWaiting() override { return false; }
  void PumpOneMessage() override {}
  void WatchChildProgress(const std::string& messages_path, std::uint64_t total_frames) override;
  // Ends the child when the run is asked to stop; shows how far the child
  // is, when it is watched.
  std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) override;
  bool StopRequested() override;
  void SetPlayerFile(const std::string&) override {}

 private:
  void StartStage(const std::string& stage_text, int percent);

  JobLog& log_;
  std::string subject_;
  StageDisplay stages_;
  std::string watched_path_;  // the child's messages; empty when not watched
  std::uint64_t watched_frames_ = 0;
};

// How far a child is by the end of its messages: its last whole counter,
// "Frame =N" of `total_frames` (the decoders) or "NN%" (the encoder), never
// 100 before the child has ended; -1 when there is none.
int ChildProgressPercent(const std::string& messages_end, std::uint64_t total_frames);

// A running conversion as the status line shows it.
struct RunningJob {
  std::string name;  // the recording's file name
  JobLog::Status status;
};

// The live status line: how many of the run's conversions have ended and,
// when known, the time the rest should take, then each running one with its
// stage and indicator (without the stage texts when they do not fit), cut to
// `columns`.
std::string StatusLineText(std::size_t ended, std::size_t total, std::optional<std::chrono::seconds> time_left,
                           const std::vector<RunningJob>& running, std::chrono::steady_clock::time_point now,
                           std::size_t columns);

// The time the rest of a run should take, from the time the recordings done
// so far took by their sizes; none until a few seconds have passed and some
// of the work is done, before which a guess says nothing.
std::optional<std::chrono::seconds> EstimateTimeLeft(std::chrono::steady_clock::duration elapsed,
                                                     std::uint64_t done_bytes, std::uint64_t total_bytes);

// A path as the terminal shows it: itself, or when it holds a control
// character (a line break, a tab) quoted as `ls` quotes it ('a'$'\n''b.wav').
std::string QuotedPath(const std::string& path);

// A line of the list of outputs: the path (quoted, so that a script reading
// the list line by line and split at the tab gets every path whole), then a
// tab and the duration (h:mm:ss).
std::string OutputListLine(const std::string& path, double seconds);

// What a run did, for its last line.
struct RunCounts {
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::size_t clashing = 0;           // skipped: their outputs clash with other recordings'
  std::size_t not_started = 0;        // skipped: the run was stopped first
  std::size_t unreadable_folders = 0;
};

// "3 recordings converted, 1 failed", with the skipped ones and why.
std::string SummaryText(const RunCounts& counts);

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
