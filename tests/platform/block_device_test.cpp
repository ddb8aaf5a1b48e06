#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/posix/block_device.h"
#include "tests/common/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A disk's folder as /sys shows it, made in the test's own folder.
class FakeSysfsDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    disk = folder.Path("sdb");
    fs::create_directories(disk + "/queue");  // a folder that is no partition
    Write("removable", "1");
  }
  void Write(const std::string& file, const std::string& line) {
    fs::create_directories(fs::path(disk + "/" + file).parent_path());
    WriteFile(disk + "/" + file, line + '\n');
  }
  TestFolder folder;
  std::string disk;
};

// A partition's folder lies inside its disk's, and the disk's flag counts.
TEST_F(FakeSysfsDisk, RemovableFlagOfTheDiskCountsForItsPartitions) {
  Write("sdb1/partition", "1");
  EXPECT_TRUE(IsOnRemovableDisk(disk));
  EXPECT_TRUE(IsOnRemovableDisk(disk + "/sdb1"));
  Write("removable", "0");
  EXPECT_FALSE(IsOnRemovableDisk(disk));
  EXPECT_FALSE(IsOnRemovableDisk(disk + "/sdb1"));
}

}  // namespace
}  // namespace platform
