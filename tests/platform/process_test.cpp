#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/process.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"
#include "tests/common/write_file.h"

namespace {

using platform::Process;

std::string ChildPath() {
  std::string path = platform::ProgramFolder() + platform::PathSeparator() + "platform_test_child";
#ifdef _WIN32
  path += ".exe";
#endif
  return path;
}

Process::State WaitForEnd(Process& process) {
  Process::State state;
  while ((state = process.Poll()) == Process::State::kRunning) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return state;
}

TEST(Process, ArgumentsReachTheChildExactlyAndItsExitCodeComesBack) {
  TestFolder folder;
  std::string output = folder.Path("args 输出.txt");
  std::vector<std::string> arguments = {"with space", "录音.act", "trailing\\", "-b", ""};
#ifndef _WIN32
  arguments.push_back("quote\" inside");
#endif
  std::string line = platform::QuoteArgument(ChildPath()) + " " + platform::QuoteArgument(output) +
                     " 7";
  std::string expected;
  for (const std::string& argument : arguments) {
    line += " " + platform::QuoteArgument(argument);
    expected += argument + "\n";
  }
  auto process = platform::SystemProcessLauncher().Start(line);
  ASSERT_NE(process, nullptr) << platform::ErrorMessageText(platform::LastErrorCode());
  ASSERT_EQ(WaitForEnd(*process), Process::State::kEnded);
  std::uint32_t code = 0;
  ASSERT_TRUE(process->ExitCode(&code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(ReadFile(output), expected);
}

TEST(Process, MissingProgramFailsWithAnErrorCode) {
  platform::SetLastErrorCode(0);
  auto process = platform::SystemProcessLauncher().Start(
      platform::QuoteArgument(platform::ProgramFolder() + platform::PathSeparator() + "no-such-program"));
  EXPECT_EQ(process, nullptr);
  EXPECT_NE(platform::LastErrorCode(), 0u);
}

// The program comes from its path; the command line's first argument is only
// what the child sees as its name.
TEST(RunProgram, WaitsForTheChildOrLeavesItRunning) {
  TestFolder folder;
  for (platform::ChildEnd end : {platform::ChildEnd::kWait, platform::ChildEnd::kLeave}) {
    const std::string output = folder.Path(end == platform::ChildEnd::kWait ? "waited.txt" : "left.txt");
    const std::string line = "decoy.exe " + platform::QuoteArgument(output) + " 0 \"with space\" 录音";
    ASSERT_TRUE(platform::RunProgram(ChildPath(), line, end))
        << platform::ErrorMessageText(platform::LastErrorCode());
    if (end == platform::ChildEnd::kLeave) {
      for (int i = 0; i < 1000 && ReadFile(output) != "with space\n录音\n"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    EXPECT_EQ(ReadFile(output), "with space\n录音\n");
  }
}

TEST(RunProgram, MissingProgramFailsWithAnErrorCode) {
  platform::SetLastErrorCode(0);
  const std::string missing = platform::ProgramFolder() + platform::PathSeparator() + "no-such-program";
  EXPECT_FALSE(platform::RunProgram(missing, platform::QuoteArgument(missing), platform::ChildEnd::kWait));
  EXPECT_NE(platform::LastErrorCode(), 0u);
}

}  // namespace
