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

TEST_F(FakeSysfsDisk, RemovableDiskWithoutPartitionsMayBeFormatted) {
  EXPECT_TRUE(CheckBlockDevice("/dev/sdb", disk).ok);
}

TEST_F(FakeSysfsDisk, WholeDiskWithPartitionsNamesItsFirstPartition) {
  Write("sdb10/partition", "10");
  Write("sdb2/partition", "2");
  const Outcome whole = CheckBlockDevice("/dev/sdb", disk);
  EXPECT_FALSE(whole.ok);
  EXPECT_EQ(whole.error, "/dev/sdb: holds a partition table; format its partition instead, such as /dev/sdb2");
  // The partition itself is the volume, and its disk's removable flag counts.
  EXPECT_TRUE(CheckBlockDevice("/dev/sdb2", disk + "/sdb2").ok);
}

TEST_F(FakeSysfsDisk, FixedDisksAreRefusedWholeAndInPart) {
  Write("removable", "0");
  Write("sdb1/partition", "1");
  EXPECT_NE(CheckBlockDevice("/dev/sdb", disk).error.find("not a removable disk"), std::string::npos);
  EXPECT_NE(CheckBlockDevice("/dev/sdb1", disk + "/sdb1").error.find("not a removable disk"),
            std::string::npos);
}

}  // namespace
}  // namespace platform
