/*
 * Starts the helper program platform_test_child through platform::SystemProcessLauncher and
 * platform::RunProgram and checks what comes back: its arguments written one per line to its
 * output file, its exit code, its redirected messages, and an error code when the program is
 * missing. WaitForEnd polls each started process until it leaves the running state, and ExitCode
 * is expected to succeed only after a poll has seen the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/process.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

using platform::Process;

// The child is looked for in the folder of the running test program.
std::string ChildPath() {
  return platform::ProgramFolder() + platform::PathSeparator() + platform::ProgramFileName("platform_test_child");
}

Process::State WaitForEnd(Process& process) {
  Process::State state;
  // Polls every 10 ms; any state other than kRunning ends the loop and is returned, so the
  // caller's assertion sees a failed state too.
  while ((state = process.Poll()) == Process::State::kRunning) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return state;
}

TEST(Process, ArgumentsReachTheChildExactlyAndItsExitCodeComesBack) {
  TestFolder folder;
  std::string output = folder.Path("args 输出.txt");
  // Blanks, a non-ASCII name, a trailing backslash, an option-like word and an empty string must
  // each reach the child as one unchanged argument.
  std::vector<std::string> arguments = {"with space", "录音.act", "trailing\\", "-b", ""};
#ifndef _WIN32
  arguments.push_back("quote\" inside");
#endif
  // The child's first two arguments are its output file and the exit code 7; each argument after
  // them is appended both to the command and to the expected file contents, one line each.
  platform::Command command = {ChildPath(), output, "7"};
  std::string expected;
  for (const std::string& argument : arguments) {
    command.push_back(argument);
    expected += argument + "\n";
  }
  auto process = platform::SystemProcessLauncher().Start(command);
  ASSERT_NE(process, nullptr) << platform::ErrorMessageText(platform::LastErrorCode());
  ASSERT_EQ(WaitForEnd(*process), Process::State::kEnded);
  std::uint32_t code = 0;
  ASSERT_TRUE(process->ExitCode(&code));
  EXPECT_EQ(code, 7u);
  EXPECT_EQ(ReadFile(output), expected);
}

// 259 is also the code Windows gives a child that still runs: read after
// the end, it is the child's own.
TEST(Process, EveryExitCodeComesBackOnceTheChildHasEnded) {
  TestFolder folder;
  std::string output = folder.Path("ignored.txt");
  for (std::uint32_t expected : {0u, 1u, 255u, 259u}) {
#ifndef _WIN32
    // A POSIX exit status keeps only the low 8 bits, so codes above 255 cannot come back there.
    if (expected > 255) continue;
#endif
    auto process = platform::SystemProcessLauncher().Start({ChildPath(), output, std::to_string(expected)});
    ASSERT_NE(process, nullptr);
    std::uint32_t code = 12345;
    EXPECT_FALSE(process->ExitCode(&code));  // not before the wait has seen the end
    ASSERT_EQ(WaitForEnd(*process), Process::State::kEnded);
    ASSERT_TRUE(process->ExitCode(&code));
    EXPECT_EQ(code, expected);
  }
}

// The child's standard output and error go to the file named.
TEST(Process, OutputFileTakesTheChildsMessages) {
  TestFolder folder;
  std::string messages = folder.Path("messages 输出.txt");
  WriteFile(messages, "an older file that is replaced");
  auto process = platform::SystemProcessLauncher().StartWithOutputFile(
      {ChildPath(), folder.Path("args.txt"), "3", "said"}, messages);
  ASSERT_NE(process, nullptr) << platform::ErrorMessageText(platform::LastErrorCode());
  ASSERT_EQ(WaitForEnd(*process), Process::State::kEnded);
  std::string said = ReadFile(messages);
  said.erase(std::remove(said.begin(), said.end(), '\r'), said.end());  // text mode on Windows
  EXPECT_EQ(said, "out: said\nerr: said\n");
}

TEST(Process, MissingProgramFailsWithAnErrorCode) {
  platform::SetLastErrorCode(0);
  auto process = platform::SystemProcessLauncher().Start(
      {platform::ProgramFolder() + platform::PathSeparator() + "no-such-program"});
  EXPECT_EQ(process, nullptr);
  EXPECT_NE(platform::LastErrorCode(), 0u);
}

// The program comes from its path; the command's first argument is only what
// the child sees as its name.
TEST(RunProgram, WaitsForTheChildOrLeavesItRunning) {
  TestFolder folder;
  for (platform::ChildEnd end : {platform::ChildEnd::kWait, platform::ChildEnd::kLeave}) {
    // Each mode writes to its own file, so the second run cannot pass on the first run's output.
    const std::string output = folder.Path(end == platform::ChildEnd::kWait ? "waited.txt" : "left.txt");
    ASSERT_TRUE(platform::RunProgram(ChildPath(), {"decoy.exe", output, "0", "with space", "录音"}, end))
        << platform::ErrorMessageText(platform::LastErrorCode());
    if (end == platform::ChildEnd::kLeave) {
      // A child left running may not have written yet; the loop waits up to 1000 tries of 10 ms
      // for the full text before the check.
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
  EXPECT_FALSE(platform::RunProgram(missing, {missing}, platform::ChildEnd::kWait));
  EXPECT_NE(platform::LastErrorCode(), 0u);
}

}  // namespace
