#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formatter/command_route.h"
#include "platform/file_ops.h"
#include "recording_ui.h"
#include "tests/common/fake_launcher.h"
#include "tests/common/test_folder.h"

namespace formatter {
namespace {

using formatter_test::RecordingUi;
using platform::OsFamily;

// On NT the command line wraps the program in cmd /c and adds the FAT, allocation and quick
// switches. On 9x FormatCommandLine adds no interpreter and none of those switches. In both cases
// the answer file is redirected into the program's standard input.
TEST(CommandLine, MatchesTheFormatProgramsForm) {
  const OsFamily nt_family = OsFamily::kWindowsNt;
  const std::string nt = FormatCommandLine(
      FormatProgramPath("C:\\WINNT", nt_family), FormatArguments("E:", nt_family, true, "MUSIC"),
      AnswerFilePath("C:\\WINNT"), nt_family);
  EXPECT_EQ(nt, "cmd /c C:\\WINNT\\system32\\format.com E:/fs:fat /a:2048/q/v:MUSIC < "
                "C:\\WINNT\\tmptmp.tmp");
  const OsFamily nine_x_family = OsFamily::kWindows9x;
  const std::string nine_x = FormatCommandLine(
      FormatProgramPath("C:\\WINDOWS", nine_x_family), FormatArguments("F:", nine_x_family, false, ""),
      AnswerFilePath("C:\\WINDOWS"), nine_x_family);
  EXPECT_EQ(nine_x, "C:\\WINDOWS\\command\\format.com F: < C:\\WINDOWS\\tmptmp.tmp");
}

TEST(CommandLine, LeavesOutLabelsTheInterpreterWouldActOn) {
  // Only the plain label and the one with '?' pass. A label that fails is dropped together with
  // its /v: switch, which leaves just the bare drive.
  const std::pair<const char*, bool> labels[] = {
      {"MUSIC", true}, {"WHAT?", true}, {"A&B", false}, {"A|B", false}, {"A^B", false},
      {"A%B", false},  {"(A)", false},  {"A B", false}, {"A.B", false},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(LabelFitsCommandLine(l.first), l.second) << l.first;
    EXPECT_EQ(FormatArguments("E:", OsFamily::kWindows9x, false, l.first),
              l.second ? std::string("E:/v:") + l.first : "E:")
        << l.first;
  }
}

TEST(CommandLine, AnswerFileBytes) {
  EXPECT_EQ(AnswerFileBytes(OsFamily::kWindows9x), "y\r\n\r\n");
  EXPECT_EQ(AnswerFileBytes(OsFamily::kWindowsNt), "\r\ny\r\n\r\n");
}

class CommandRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::u8path(folder.path());
    std::filesystem::create_directories(root / "win" / "system32");
    std::filesystem::create_directories(root / "win" / "command");
    std::filesystem::create_directories(root / "E");
    env.windows_folder = (root / "win").u8string();
    drive = (root / "E").u8string();
    // Every program starts, and runs for three polls.
    launcher.behaviours = {{"", [](const std::vector<std::string>&) { return 0u; }}};
    launcher.script = FakeProcess::RunsFor(3);
  }
  void InstallFormatProgram() {
    const std::string program = FormatProgramPath(env.windows_folder, env.os_family);
    WriteFile(program, "");
    ASSERT_TRUE(platform::IsReadableFile(program));
  }
  std::string AnswerFile() const { return AnswerFilePath(env.windows_folder); }
  void Run() { FormatByCommand(drive, true, "MUSIC", ui, env); }

  TestFolder folder;
  std::filesystem::path root;
  std::string drive;
  FakeLauncher launcher;
  std::vector<int> sleeps;
  // env is declared after launcher and sleeps because its initializer binds a reference to the
  // first and a lambda that appends to the second. Declared above them, it would refer to members
  // not yet constructed.
  CommandRouteEnv env{OsFamily::kWindowsNt, "", "", launcher, [this](int ms) { sleeps.push_back(ms); }};
  RecordingUi ui;
};

TEST_F(CommandRouteTest, FormatsAndReportsWhenTheDriveTakesTheMarker) {
  InstallFormatProgram();
  Run();
  ASSERT_EQ(launcher.commands.size(), 1u);
  EXPECT_EQ(launcher.lines[0],
            "cmd /c " + FormatProgramPath(env.windows_folder, env.os_family) + drive +
                "/fs:fat /a:2048/q/v:MUSIC < " + AnswerFile());
  EXPECT_EQ(ui.questions,
            std::vector<std::string>{"Warning|ALL DATA ON THIS DISK WILL BE LOST! ARE YOU SURE?(Y/N)"});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Format complete!");
  EXPECT_EQ(ui.messages[0].caption, "congratulation!");
  // The fake program runs for three polls, so there is one sleep of kPollMs per poll.
  EXPECT_EQ(sleeps, (std::vector<int>{kPollMs, kPollMs, kPollMs}));  // paced while the program ran
  EXPECT_FALSE(platform::IsReadableFile(AnswerFile()));
  // After a success, both the answer file and the marker the route leaves on the drive are
  // removed.
  EXPECT_FALSE(platform::IsReadableFile(drive + "\\finish"));
  EXPECT_EQ(ui.status_texts, (std::vector<std::string>{"Plase wait, formatting...", ""}));
  EXPECT_FALSE(ui.cursor_waiting);
}

TEST_F(CommandRouteTest, WritesTheAnswersAndRunsThroughComspecOnWindows98) {
  env.os_family = OsFamily::kWindows9x;
  env.comspec = "C:\\WINDOWS\\COMMAND.COM";
  InstallFormatProgram();
  launcher.behaviours.clear();  // nothing starts; keeps the answer file for a look
  Run();
  ASSERT_EQ(launcher.commands.size(), 2u);  // COMSPEC, then command.com on the path
  const std::string line =
      FormatProgramPath(env.windows_folder, env.os_family) + drive + "/q/v:MUSIC < " + AnswerFile();
  EXPECT_EQ(launcher.lines[0], "C:\\WINDOWS\\COMMAND.COM /c " + line);
  EXPECT_EQ(launcher.lines[1], "command.com /c " + line);
  EXPECT_EQ(ui.messages.back().text, "Format error!");
  // After the two failed starts, the answer file stays in place and holds the 9x answer bytes.
  EXPECT_EQ(ReadFile(AnswerFile()), "y\r\n\r\n");
}

TEST_F(CommandRouteTest, MissingFormatProgramStartsNothing) {
  Run();
  EXPECT_TRUE(launcher.commands.empty());
  EXPECT_EQ(ui.messages.back().text, "Your Windows system is inconsistent!");
  EXPECT_FALSE(platform::IsReadableFile(AnswerFile()));
}

TEST_F(CommandRouteTest, AnswerFileThatCannotBeCreatedIsNamed) {
  InstallFormatProgram();
  // A directory at the answer file's path makes creating the file fail before any command is
  // built.
  std::filesystem::create_directories(std::filesystem::u8path(AnswerFile()));  // in the way
  Run();
  EXPECT_TRUE(launcher.commands.empty());
  EXPECT_EQ(ui.messages.back().text, AnswerFile());
  EXPECT_EQ(ui.messages.back().caption, "Can not create temp file!");
}

TEST_F(CommandRouteTest, GivesUpOnADriveThatNeverTakesTheMarker) {
  InstallFormatProgram();
  drive = (root / "no" / "such").u8string();
  launcher.script = FakeProcess::RunsFor(0);
  Run();
  EXPECT_EQ(ui.messages.back().text, "Format error!");
  // The route polls the drive for the marker and sleeps kPollMs before each try. It sleeps once
  // more than kMarkerWaitMs / kPollMs times before it gives up.
  EXPECT_EQ(sleeps.size(), static_cast<std::size_t>(kMarkerWaitMs / kPollMs + 1));
  EXPECT_FALSE(platform::IsReadableFile(AnswerFile()));
}

// A No answer ends the first run right after the question. An empty drive ends the second run
// before it asks anything. So the two runs record only one question, and nothing is launched.
TEST_F(CommandRouteTest, NoAndNoDriveDoNothing) {
  InstallFormatProgram();
  ui.answer = false;
  Run();
  drive.clear();
  ui.answer = true;
  Run();
  EXPECT_EQ(ui.questions.size(), 1u);
  EXPECT_TRUE(launcher.commands.empty());
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace formatter
