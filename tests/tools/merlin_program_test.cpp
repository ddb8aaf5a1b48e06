// merlin as the converter runs it: it must fail visibly, never hand back an
// output file, and never use the status that makes the converter abandon
// everything silently.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kAbandonStatus = 262 & 0xFF;  // what a POSIX parent sees of 262

struct MerlinRun {
  int status;
  std::string out;
};

MerlinRun RunMerlin(const fs::path& dir, const std::string& args) {
  const std::string out = (dir / "stdout").string();
  const std::string command = "'" MERLIN_PATH "' " + args + " >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

TEST(MerlinProgram, RefusesEveryRecordingWithoutWritingOutput) {
  const fs::path dir = fs::temp_directory_path() / ("merlin_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "A001.act", std::ios::binary) << '\x05' << std::string(1023, '\0');
  const fs::path wav = dir / "tmp.wav";

  const MerlinRun refused = RunMerlin(dir, "'" + (dir / "A001.act").string() + "' '" + wav.string() + "'");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.status, kAbandonStatus);
  EXPECT_NE(refused.out.find("not supported"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.out.find('\n'), refused.out.size() - 1) << refused.out;
  EXPECT_FALSE(fs::exists(wav));

  const MerlinRun usage = RunMerlin(dir, "'" + (dir / "A001.act").string() + "'");
  EXPECT_NE(usage.status, 0);
  EXPECT_NE(usage.out.find("Usage"), std::string::npos) << usage.out;
  fs::remove_all(dir);
}

}  // namespace
