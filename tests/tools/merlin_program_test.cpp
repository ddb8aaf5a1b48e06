// merlin as the converter runs it: it must fail visibly, never hand back an
// output file, and never use the status that makes the converter abandon
// everything silently.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/test_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAbandonStatus = 262 & 0xFF;  // what a POSIX parent sees of 262

struct MerlinRun {
  int status;
  std::string out;
};

MerlinRun RunMerlin(const TestFolder& folder, const std::string& args) {
  const std::string out = folder.Path("stdout");
  const std::string command = "'" MERLIN_PATH "' " + args + " >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
}

TEST(MerlinProgram, RefusesEveryRecordingWithoutWritingOutput) {
  TestFolder folder;
  const std::string recording = folder.Path("A001.act");
  WriteFile(recording, '\x05' + std::string(1023, '\0'));
  const std::string wav = folder.Path("tmp.wav");

  const MerlinRun refused = RunMerlin(folder, "'" + recording + "' '" + wav + "'");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.status, kAbandonStatus);
  EXPECT_NE(refused.out.find("not supported"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.out.find('\n'), refused.out.size() - 1) << refused.out;
  EXPECT_FALSE(fs::exists(fs::u8path(wav)));

  // A recording it cannot read is named with the system's reason.
  const MerlinRun missing = RunMerlin(folder, "'" + folder.Path("none.act") + "' '" + wav + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "merlin: " + folder.Path("none.act") + ": cannot open: No such file or directory\n");
  EXPECT_FALSE(fs::exists(fs::u8path(wav)));

  const MerlinRun usage = RunMerlin(folder, "'" + recording + "'");
  EXPECT_NE(usage.status, 0);
  EXPECT_NE(usage.out.find("Usage"), std::string::npos) << usage.out;
}

}  // namespace
