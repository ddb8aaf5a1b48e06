/*
 * Tests for the terminal side of the converter. TerminalConversionUi turns one recording's
 * messages, failures and stages into JobLog lines or a live status. ChildProgressPercent reads a
 * percentage from the end of a child's output. StatusLineText and EstimateTimeLeft build the
 * status line, while OutputListLine, SummaryText and TerminalScreen shape and print the final
 * output. JobLog is the shared state: the UI adds lines and sets the status, and the tests take
 * the lines back once or read status() while a child is being polled.
 */
#include "converter/cli/terminal_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/scoped_file.h"
#include "tests/common/test_folder.h"

namespace {

using converter::JobLog;
using converter::MessageIcon;
using Clock = std::chrono::steady_clock;

std::vector<std::string> Texts(const std::vector<JobLog::Line>& lines) {
  std::vector<std::string> texts;
  for (const JobLog::Line& line : lines) texts.push_back(line.text);
  return texts;
}

// A child that has already ended with exit code 3, which WaitForChild must pass back.
class EndedChild : public platform::Process {
 public:
  State Poll() override { return State::kEnded; }
  bool ExitCode(std::uint32_t* code) override {
    *code = 3;
    return true;
  }
  void Terminate() override {}
};

TEST(TerminalConversionUi, MessagesNameTheRecordingOnceAndStagesAreLinesWithoutALiveLine) {
  JobLog log;
  converter::TerminalConversionUi ui(log, "dir/A.rec", converter::StageDisplay::kPlainLines);
  ui.ShowMessage("the last 5 bytes make no whole block", MessageIcon::kNone);
  // The dialog text is not printed. The reason already begins with the recording's name, so the
  // error line gives the name only once.
  ui.ShowFailure("Failed to convert file!", MessageIcon::kNone, "dir/A.rec: not a regular file");
  ui.BeginExtraction("Converting rcd/rec/act file to Bitstream ...");
  // 1 of 4 gives 25 percent.
  ui.ShowExtractionProgress(1, 4);
  EXPECT_EQ(log.status().percent, 25);
  ui.EndExtraction();
  EndedChild child;
  EXPECT_EQ(ui.WaitForChild("      Encoding WAV to MP3...", child), 3u);
  EXPECT_EQ(log.status().stage, "");
  // Leading spaces of a stage are dropped, so the indented Encoding stage arrives as "dir/A.rec:
  // Encoding WAV to MP3...".
  EXPECT_EQ(Texts(log.TakeLines()),
            (std::vector<std::string>{"voxconv-cli: dir/A.rec: the last 5 bytes make no whole block",
                                      "voxconv-cli: error: dir/A.rec: not a regular file",
                                      "dir/A.rec: Converting rcd/rec/act file to Bitstream ...",
                                      "dir/A.rec: Encoding WAV to MP3..."}));
  EXPECT_TRUE(log.TakeLines().empty());  // each line is taken once
}

TEST(TerminalConversionUi, ALiveLineTakesTheStages) {
  JobLog log;
  converter::TerminalConversionUi ui(log, "A.rec", converter::StageDisplay::kLiveLine);
  ui.BeginExtraction("  Extracting ");
  // The stage is trimmed at both ends and goes to the status instead of the lines.
  EXPECT_EQ(log.status().stage, "Extracting");
  EXPECT_TRUE(log.TakeLines().empty());
}

// Quiet: no stage at all, but every problem.
TEST(TerminalConversionUi, QuietShowsNoStages) {
  JobLog log;
  converter::TerminalConversionUi ui(log, "A.rec", converter::StageDisplay::kNone);
  ui.BeginExtraction("Extracting");
  ui.EndExtraction();
  // An empty dialog text still gives the error line, and the reason gains the "A.rec: " prefix it
  // lacked.
  ui.ShowFailure("", MessageIcon::kNone, "cannot write A.wav: No space left on device");
  EXPECT_EQ(Texts(log.TakeLines()),
            (std::vector<std::string>{"voxconv-cli: error: A.rec: cannot write A.wav: No space left on device"}));
}

// A watched child gives its stage a percentage from the end of its messages.
TEST(TerminalConversionUi, AWatchedChildGivesThePercentage) {
  TestFolder folder;
  const std::string messages = folder.Path("child.txt");
  // The final "Frame =2" has no closing carriage return, so "Frame =25" is the last whole counter,
  // and 25 of the total 100 gives 25 percent.
  WriteFile(messages, "Input file : x\nFrame =1\rFrame =2\rFrame =25\rFrame =2");
  JobLog log;
  converter::TerminalConversionUi ui(log, "A.rec", converter::StageDisplay::kLiveLine);
  ui.WatchChildProgress(messages, 100);
  // A child that runs for one poll, while the percentage is taken.
  class OnePollChild : public platform::Process {
   public:
    explicit OnePollChild(JobLog& log) : log_(log) {}
    // The child runs on the first poll only, so WaitForChild polls once more. ExitCode is asked
    // after the end and records the percent at that moment.
    State Poll() override { return polls_++ == 0 ? State::kRunning : State::kEnded; }
    bool ExitCode(std::uint32_t* code) override {
      seen = log_.status().percent;
      *code = 0;
      return true;
    }
    void Terminate() override {}
    int seen = -2;

   private:
    JobLog& log_;
    int polls_ = 0;
  } child(log);
  EXPECT_EQ(ui.WaitForChild("Converting bistream to WAV ...", child), 0u);
  EXPECT_EQ(child.seen, 25);
  // The next child, not watched, shows a spinner.
  EndedChild ended;
  ui.WaitForChild("Converting bistream to WAV ...", ended);
  // -1 means there is no percentage; it is set once the next wait is not watched.
  EXPECT_EQ(log.status().percent, -1);
}

TEST(ChildProgressPercent, TheLastWholeCounter) {
  struct Case {
    const char* end;
    std::uint64_t total;
    int percent;
  } cases[] = {
      {"Frame =1\rFrame =50\rFrame =5", 200, 25},  // the cut last counter is not read
      {"Frame =200\r", 200, 99},                    // 100 only once the child has ended
      {"\rEncoding:   7%\rEncoding:  12%\r", 0, 12},
      {"\rEncoding:   7%\rEncoding:  1", 0, 7},
      {"Frame =5\r", 0, -1},                         // no total to count against
      {"Output file : x\n\n", 200, -1},
      {"", 200, -1},
      {"Frame =99999999999999999999999\r", 200, 99},
  };
  // With a total, the number after "Frame =" is compared to it: 50 of 200 gives 25, and any count
  // at or past the total stays at 99. With a total of 0, a trailing "N%" counts as it stands. Text
  // with no whole counter, or a frame counter with no total, gives -1.
  for (const Case& c : cases) EXPECT_EQ(converter::ChildProgressPercent(c.end, c.total), c.percent) << c.end;
}

TEST(StatusLineText, NamesEachRunningJobAndFitsTheWidth) {
  const Clock::time_point now = Clock::now();
  JobLog::Status decoding{"Converting bistream to WAV ...", -1, now - std::chrono::milliseconds(12300)};
  JobLog::Status extracting{"Converting rcd/rec/act file to Bitstream ...", 45, now};
  JobLog::Status between{"", -1, now};
  const std::vector<converter::RunningJob> running = {{"A001.rec", decoding}, {"B002.act", extracting}};
  EXPECT_EQ(converter::StatusLineText(3, 8, std::nullopt, running, now, 200),
            "[3/8] A001.rec: Converting bistream to WAV ... \\ 12 s | "
            "B002.act: Converting rcd/rec/act file to Bitstream ... 45%");
  // Too narrow: each job gets an equal share, and its stage text is cut.
  EXPECT_EQ(converter::StatusLineText(3, 8, std::nullopt, running, now, 80),
            "[3/8] A001.rec: Converting bistrea \\ 12 s | B002.act: Converting rcd/rec/ac 45%");
  // At 40 columns the stage texts go and only the names remain, each with its spinner or percent.
  // At 16 columns only the count and the first name fit.
  EXPECT_EQ(converter::StatusLineText(3, 8, std::nullopt, running, now, 40), "[3/8] A001.rec \\ 12 s | B002.act 45%");
  EXPECT_EQ(converter::StatusLineText(3, 8, std::nullopt, running, now, 16), "[3/8] A001.rec ");
  EXPECT_EQ(converter::StatusLineText(0, 1, std::nullopt, {}, now, 80), "[0/1]");
  // A job between stages has an empty stage and shows just its name.
  EXPECT_EQ(converter::StatusLineText(0, 2, std::nullopt, {{"A.rec", between}, {"B.rec", decoding}}, now, 80),
            "[0/2] A.rec | B.rec: Converting bistream to WAV ... \\ 12 s");
  // Letters beyond ASCII count two columns, and are never cut in half.
  const std::vector<converter::RunningJob> wide = {{"录音录音.rec", extracting}};
  // "[0/1] " takes 6 columns and each of these letters takes 2, so this result is 10 columns wide.
  EXPECT_EQ(converter::StatusLineText(0, 1, std::nullopt, wide, now, 12), "[0/1] 录音");
}

TEST(StatusLineText, TellsTheTimeLeftAfterTheCount) {
  const Clock::time_point now = Clock::now();
  // 95 seconds show as 0:01:35, placed inside the count's brackets.
  EXPECT_EQ(converter::StatusLineText(3, 8, std::chrono::seconds(95), {}, now, 80), "[3/8, 0:01:35 left]");
}

TEST(EstimateTimeLeft, FromTheWorkDoneOnceThereIsEnough) {
  using std::chrono::seconds;
  struct Case {
    seconds elapsed;
    std::uint64_t done, total;
    std::optional<seconds> left;
  } cases[] = {
      {seconds(10), 250, 1000, seconds(30)},
      {seconds(10), 1000, 1000, seconds(0)},
      {seconds(2), 250, 1000, std::nullopt},  // too early to tell
      {seconds(60), 0, 1000, std::nullopt},   // nothing done yet
      {seconds(60), 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    // 250 of 1000 done in 10 s is 25 a second, so the remaining 750 take 30 s. At 2 s, or with
    // nothing done, no estimate is given.
    EXPECT_EQ(converter::EstimateTimeLeft(c.elapsed, c.done, c.total), c.left) << c.elapsed.count() << " " << c.done;
  }
}

// One line for each output whatever its name: names with control characters
// are quoted as ls quotes them, the rest stay as they are.
TEST(OutputListLine, QuotesNamesWithControlCharacters) {
  struct Case {
    std::string path;
    std::string line;
  } cases[] = {
      {"out/A001.wav", "out/A001.wav\t0:00:40"},
      {"out/my memo's \xE5\xBD\x95.wav", "out/my memo's \xE5\xBD\x95.wav\t0:00:40"},
      {"C:\\voice\\A001.wav", "C:\\voice\\A001.wav\t0:00:40"},
      {"out/a\nb.wav", "'out/a'$'\\n''b.wav'\t0:00:40"},
      {"out/it's\tx.wav", "'out/it'\\''s'$'\\t''x.wav'\t0:00:40"},
      {"\x1b[1m.wav", "$'\\033''[1m.wav'\t0:00:40"},
  };
  // 40.9 seconds show as 0:00:40, so part-seconds are dropped, not rounded. Apostrophes, spaces,
  // backslashes and non-ASCII letters alone do not trigger quoting.
  for (const Case& c : cases) EXPECT_EQ(converter::OutputListLine(c.path, 40.9), c.line) << c.path;
}

TEST(SummaryText, CountsWhatTheRunDid) {
  struct Case {
    converter::RunCounts counts;
    const char* text;
  } cases[] = {
      {{3, 1, 0, 0, 0}, "3 recordings converted, 1 failed"},
      {{1, 0, 0, 0, 0}, "1 recording converted"},
      {{0, 2, 0, 0, 0}, "0 recordings converted, 2 failed"},
      {{4, 0, 2, 0, 0}, "4 recordings converted, 2 skipped: their outputs clash with other recordings'"},
      {{2, 0, 0, 6, 0}, "2 recordings converted, 6 not converted: the run was stopped"},
      {{2, 0, 0, 0, 1}, "2 recordings converted, 1 folder could not be read"},
  };
  // By these cases the RunCounts fields are: converted, failed, skipped for clashing outputs, not
  // converted after a stop, and unreadable folders. A zero count after the first adds no clause,
  // and a count of 1 takes the singular.
  for (const Case& c : cases) EXPECT_EQ(converter::SummaryText(c.counts), c.text);
}

TEST(TerminalScreen, PrintsEachLineToItsStream) {
  platform::ScopedFile outputs(std::tmpfile());
  platform::ScopedFile messages(std::tmpfile());
  ASSERT_TRUE(outputs && messages);
  converter::TerminalScreen screen(outputs.get(), messages.get(), false);
  JobLog log;
  log.Add(JobLog::Stream::kMessages, "stage");
  log.Add(JobLog::Stream::kOutputs, "A.wav\t0:00:05");
  EXPECT_TRUE(screen.Print(log));
  // With false as the third argument, drawing the status writes to neither file, as the contents
  // below show.
  screen.DrawStatus("[0/1]");  // no live line here
  auto contents = [](const platform::ScopedFile& file) {
    std::rewind(file.get());
    char buffer[256] = {};
    // Each file is rewound and read back whole, which 255 bytes is enough for here.
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, file.get());
    return std::string(buffer, got);
  };
  // Each line ends with a newline and goes to the stream its JobLog entry named.
  EXPECT_EQ(contents(outputs), "A.wav\t0:00:05\n");
  EXPECT_EQ(contents(messages), "stage\n");
}

}  // namespace
