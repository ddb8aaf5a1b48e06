/*
 * Tests file-backed volumes opened by VolumeByName, using a 64-sector image filled with 0x11. It
 * covers whole-sector reads and writes, refusal of transfers that run past the end without the
 * file growing, and the OpenVolume interface. It also covers the check on what may be formatted,
 * and the creation of new image files that will not replace an existing one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/system_info.h"
#include "platform/volume.h"
#include "tests/common/test_folder.h"

namespace platform {
namespace {

class ImageVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.Path("fmt_volume.img");
    // 64 sectors of 512 bytes, so sectors 0 to 63 exist and any byte not yet written reads back as
    // 0x11.
    WriteFile(path, std::string(64 * 512, '\x11'));
  }
  TestFolder folder;
  std::string path;
};

TEST_F(ImageVolumeTest, TransfersWholeSectorsAndNeverGrowsTheImage) {
  auto volume = VolumeByName(path);
  EXPECT_EQ(volume->GetDiskSize(), 64u * 512);
  std::vector<std::uint8_t> data(4 * 512, 0xA5), back(4 * 512);
  EXPECT_EQ(volume->WriteSectors(data.data(), 60, 4), VolumeResult::kOk);
  EXPECT_EQ(volume->ReadSectors(back.data(), 60, 4), VolumeResult::kOk);
  EXPECT_EQ(back, data);
  // Sectors 62 to 65 run two sectors past the end; the call reports failure, and the size check
  // below shows the file was not extended.
  EXPECT_EQ(volume->WriteSectors(data.data(), 62, 4), VolumeResult::kFailed);
  EXPECT_EQ(volume->ReadSectors(back.data(), 62, 4), VolumeResult::kFailed);
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(path)), 64u * 512);

  std::unique_ptr<OpenVolume> opened;
  ASSERT_EQ(volume->Open(opened), VolumeResult::kOk);
  EXPECT_TRUE(opened->Write(data.data(), 0, 1));
  EXPECT_TRUE(opened->Read(back.data(), 0, 4));
  // Only sector 0 was written through opened, so byte 511 holds the new pattern while byte 512,
  // the start of sector 1, still holds the fill.
  EXPECT_EQ(back[511], 0xA5);
  EXPECT_EQ(back[512], 0x11);
  EXPECT_FALSE(opened->Read(back.data(), 63, 2));
}

TEST_F(ImageVolumeTest, OnlyImagesAndRemovableDisksMayBeFormatted) {
  EXPECT_EQ(CheckFormatTarget(path).problem, TargetProblem::kNone);
  // Linux looks for an image or a device, Windows for an image or a drive.
  const TargetProblem missing = CheckFormatTarget(path + ".missing").problem;
  EXPECT_TRUE(missing == TargetProblem::kMissing || missing == TargetProblem::kMissingImage);
  EXPECT_NE(CheckFormatTarget(folder.path()).problem, TargetProblem::kNone);  // a folder
  EXPECT_EQ(VolumeByName(path + ".missing")->GetDiskSize(), 0u);
}

// A new image reads as zeros; a name that is taken keeps what it holds.
TEST_F(ImageVolumeTest, CreatesNewImagesOnly) {
  const std::string made = folder.Path("made.img");
  ASSERT_TRUE(CreateImageFile(made, 100 * 512));
  auto volume = VolumeByName(made);
  EXPECT_EQ(volume->GetDiskSize(), 100u * 512);
  std::vector<std::uint8_t> sector(512, 0xA5);
  EXPECT_EQ(volume->ReadSectors(sector.data(), 99, 1), VolumeResult::kOk);
  EXPECT_EQ(sector, std::vector<std::uint8_t>(512, 0));

  EXPECT_FALSE(CreateImageFile(path, 512));
  // Refusing an existing name is reported through the last-error code as a name-taken error,
  // unlike the missing-folder failure below.
  EXPECT_TRUE(IsNameTakenError(LastErrorCode()));
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(path)), 64u * 512);

  EXPECT_FALSE(CreateImageFile(folder.Path("none/x.img"), 512));
  EXPECT_FALSE(IsNameTakenError(LastErrorCode()));
}

}  // namespace
}  // namespace platform
