#include "converter/terminal_ui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/scoped_file.h"

namespace {

using converter::JobLog;
using converter::MessageIcon;
using Clock = std::chrono::steady_clock;

std::vector<std::string> Texts(const std::vector<JobLog::Line>& lines) {
  std::vector<std::string> texts;
  for (const JobLog::Line& line : lines) texts.push_back(line.text);
  return texts;
}

class EndedChild : public platform::Process {
 public:
  State Poll() override { return State::kEnded; }
  bool ExitCode(std::uint32_t* code) override {
    *code = 3;
    return true;
  }
  void Terminate() override {}
};

TEST(TerminalUi, MessagesNameTheRecordingOnceAndStagesAreLinesWithoutALiveLine) {
  JobLog log;
  converter::TerminalUi ui(log, "dir/A.rec", false);
  ui.ShowMessage("the last 5 bytes make no whole block", MessageIcon::kNone);
  ui.ShowFailure("Failed to convert file!", MessageIcon::kNone, "dir/A.rec: not a regular file");
  ui.BeginExtraction("Converting rcd/rec/act file to Bitstream ...");
  ui.ShowExtractionProgress(1, 4);
  EXPECT_EQ(log.status().percent, 25);
  ui.EndExtraction();
  EndedChild child;
  EXPECT_EQ(ui.WaitForChild("      Encoding WAV to MP3...", child), 3u);
  EXPECT_EQ(log.status().stage, "");
  EXPECT_EQ(Texts(log.TakeLines()),
            (std::vector<std::string>{"voxconv-cli: dir/A.rec: the last 5 bytes make no whole block",
                                      "voxconv-cli: error: dir/A.rec: not a regular file",
                                      "Converting rcd/rec/act file to Bitstream ...", "Encoding WAV to MP3..."}));
  EXPECT_TRUE(log.TakeLines().empty());  // each line is taken once
}

TEST(TerminalUi, ALiveLineTakesTheStages) {
  JobLog log;
  converter::TerminalUi ui(log, "A.rec", true);
  ui.BeginExtraction("  Extracting ");
  EXPECT_EQ(log.status().stage, "Extracting");
  EXPECT_TRUE(log.TakeLines().empty());
}

TEST(StatusLineText, NamesEachRunningJobAndFitsTheWidth) {
  const Clock::time_point now = Clock::now();
  JobLog::Status decoding{"Converting bistream to WAV ...", -1, now - std::chrono::milliseconds(12300)};
  JobLog::Status extracting{"Converting rcd/rec/act file to Bitstream ...", 45, now};
  JobLog::Status between{"", -1, now};
  const std::vector<converter::RunningJob> running = {{"A001.rec", decoding}, {"B002.act", extracting}};
  EXPECT_EQ(converter::StatusLineText(3, 8, running, now, 200),
            "[3/8] A001.rec: Converting bistream to WAV ... \\ 12 s | "
            "B002.act: Converting rcd/rec/act file to Bitstream ... 45%");
  // Too narrow: each job gets an equal share, and its stage text is cut.
  EXPECT_EQ(converter::StatusLineText(3, 8, running, now, 80),
            "[3/8] A001.rec: Converting bistrea \\ 12 s | B002.act: Converting rcd/rec/ac 45%");
  EXPECT_EQ(converter::StatusLineText(3, 8, running, now, 40), "[3/8] A001.rec \\ 12 s | B002.act 45%");
  EXPECT_EQ(converter::StatusLineText(3, 8, running, now, 16), "[3/8] A001.rec ");
  EXPECT_EQ(converter::StatusLineText(0, 1, {}, now, 80), "[0/1]");
  EXPECT_EQ(converter::StatusLineText(0, 2, {{"A.rec", between}, {"B.rec", decoding}}, now, 80),
            "[0/2] A.rec | B.rec: Converting bistream to WAV ... \\ 12 s");
  // Letters beyond ASCII count two columns, and are never cut in half.
  const std::vector<converter::RunningJob> wide = {{"录音录音.rec", extracting}};
  EXPECT_EQ(converter::StatusLineText(0, 1, wide, now, 12), "[0/1] 录音");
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
  screen.DrawStatus("[0/1]");  // no live line here
  auto contents = [](const platform::ScopedFile& file) {
    std::rewind(file.get());
    char buffer[256] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, file.get());
    return std::string(buffer, got);
  };
  EXPECT_EQ(contents(outputs), "A.wav\t0:00:05\n");
  EXPECT_EQ(contents(messages), "stage\n");
}

}  // namespace
