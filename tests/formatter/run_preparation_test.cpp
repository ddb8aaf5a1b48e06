// The checks before a run asks its question, on image files of the test's own.
#include "formatter/run_preparation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "formatter/system_area.h"
#include "tests/common/test_folder.h"

namespace formatter {
namespace {

constexpr std::uint32_t kMiB = 1024 * 1024;

// The first two sectors of a disk, as a table of cases builds them.
struct FirstSectors {
  // Sector 0, then sector 1, where a GPT header would sit.
  std::uint8_t bytes[1024] = {};
  std::uint8_t* sector0() { return bytes; }
  // The four MBR partition entries lie 16 bytes apart from 0x1BE, each with its type at 4, first
  // sector at 8 and sector count at 12.
  std::uint8_t* Entry(int i) { return bytes + 0x1BE + 16 * i; }
  // Each Partition call signs the sector, so only the cases built with it end in 0x55AA.
  void Sign() { bytes[510] = 0x55, bytes[511] = 0xAA; }
  void Partition(int i, std::uint8_t type, std::uint32_t first, std::uint32_t count) {
    Entry(i)[4] = type;
    platform::PutLe32(Entry(i) + 8, first);
    platform::PutLe32(Entry(i) + 12, count);
    Sign();
  }
};

TEST(FindPartitionTable, TellsTablesFromBootSectorsAndNoise) {
  const std::uint32_t disk = 61440;
  FirstSectors empty, mbr, gpt_protective, gpt_header, bad_entry, boot, boot_with_entries;
  mbr.Partition(0, 0x06, 63, 60606);
  // Type 0xEE covering the disk from sector 1 is the standard protective MBR, so it counts as GPT.
  gpt_protective.Partition(0, 0xEE, 1, disk - 1);
  // There is no signature and no entry: the header signature in sector 1 alone is enough for GPT.
  std::memcpy(gpt_header.bytes + 512, "EFI PART", 8);
  bad_entry.Partition(0, 0x06, 63, 60606);
  bad_entry.Entry(0)[0] = 0x33;  // no boot flag a table uses
  Layout layout;
  // This is a real FAT16 boot sector for this size, which also ends in 0x55AA and must not be read
  // as a table.
  ChooseLayout(disk * 512, layout);
  std::vector<std::uint8_t> area;
  BuildSystemArea(layout, "", nullptr, area);
  std::memcpy(boot.bytes, area.data(), 512);
  // A boot sector whose code area happens to look like partition entries.
  std::memcpy(boot_with_entries.bytes, area.data(), 512);
  // Entry 1 overlaps the boot sector's code area, yet the classifier must still see a boot sector.
  boot_with_entries.Partition(1, 0x06, 63, 100);
  const struct {
    const char* what;
    FirstSectors& sectors;
    PartitionTable table;
  } kCases[] = {
      {"zeros", empty, PartitionTable::kNone},
      {"MBR", mbr, PartitionTable::kMbr},
      {"protective MBR", gpt_protective, PartitionTable::kGpt},
      {"GPT header", gpt_header, PartitionTable::kGpt},
      {"signed noise", bad_entry, PartitionTable::kNone},
      {"FAT boot sector", boot, PartitionTable::kNone},
      {"FAT boot sector with entry-like code", boot_with_entries, PartitionTable::kNone},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FindPartitionTable(c.sectors.bytes, c.sectors.bytes + 512, disk), c.table) << c.what;
  }
}

class PrepareRunTest : public ::testing::Test {
 protected:
  // The start bytes are written first and the file is then grown to full size.
  // std::filesystem::resize_file fills the growth with zeros, so an empty start gives an all-zero
  // image.
  std::string Image(const std::string& name, std::uint32_t bytes, const std::string& start = "") {
    const std::string path = folder.Path(name);
    WriteFile(path, start);
    std::filesystem::resize_file(std::filesystem::u8path(path), bytes);
    return path;
  }
  FormatRequest Request(const std::string& target) {
    FormatRequest request;
    request.target = request.drive = target;
    // The sys folder is named but never created, so a bootable request on a bootable size is
    // refused for it.
    request.sys_folder = folder.Path("sys");
    return request;
  }
  TestFolder folder;
};

TEST_F(PrepareRunTest, FixesTheLayoutOfTheDiskForTheWholeRun) {
  const std::string image = Image("disk.img", 30 * kMiB);
  // 30 MiB is 61440 sectors, which gets the plain small template with 60 FAT sectors.
  const Preparation prepared = PrepareRun(Request(image));
  ASSERT_NE(prepared.run, nullptr);
  EXPECT_EQ(prepared.run->disk_bytes, 30 * kMiB);
  EXPECT_EQ(prepared.run->layout.size_class, SizeClass::kPlainSmall);
  EXPECT_EQ(prepared.run->layout.fat_sectors, 60);
  ASSERT_NE(prepared.run->system_files, nullptr);
  // The run holds the disk: a second preparation is refused.
  EXPECT_EQ(PrepareRun(Request(image)).refusal.reason, RefusalReason::kInUse);
}

TEST_F(PrepareRunTest, RefusesBeforeAnythingIsWritten) {
  FirstSectors mbr;
  mbr.Partition(0, 0x0E, 63, 60606);
  FirstSectors gpt;
  std::memcpy(gpt.bytes + 512, "EFI PART", 8);
  // 1 MiB is below the smallest FAT16 layout and 1025 MiB is above 1 GiB. A type 0x0E entry or a
  // GPT header refuses a 30 MiB image. A bootable request on a plain size is refused, and one on
  // the partitioned 60669-sector size is refused only for the missing sys folder.
  const struct {
    const char* name;
    std::uint32_t bytes;
    std::string start;
    bool bootable;
    RefusalReason reason;
  } kCases[] = {
      {"tiny.img", 1 * kMiB, "", false, RefusalReason::kTooSmall},
      {"huge.img", 1025 * kMiB, "", false, RefusalReason::kTooLarge},
      {"mbr.img", 30 * kMiB, std::string(reinterpret_cast<char*>(mbr.bytes), 1024), false,
       RefusalReason::kPartitionTable},
      {"gpt.img", 30 * kMiB, std::string(reinterpret_cast<char*>(gpt.bytes), 1024), false,
       RefusalReason::kPartitionTable},
      {"plain.img", 30 * kMiB, "", true, RefusalReason::kNotBootableSize},
      {"nosys.img", 60669 * 512, "", true, RefusalReason::kSysFolder},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string image = Image(c.name, c.bytes, c.start);
    FormatRequest request = Request(image);
    request.bootable = c.bootable;
    const Preparation prepared = PrepareRun(request);
    EXPECT_EQ(prepared.run, nullptr);
    EXPECT_EQ(prepared.refusal.reason, c.reason);
    // Each refusal leaves no run, and the image keeps the size it was made with.
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(image)), c.bytes);
  }
  // A path that does not exist is refused as a target problem.
  EXPECT_EQ(PrepareRun(Request(folder.Path("none.img"))).refusal.reason, RefusalReason::kTarget);
}

TEST_F(PrepareRunTest, TargetRefusalsAreWordedInTheUsersLanguage) {
  const FormatRequest request = Request(folder.Path("none.img"));
  EXPECT_EQ(PrepareRun(request).refusal.reason, RefusalReason::kTarget);
  Refusal missing;
  // Refusal texts are built here from a target problem set by hand, not from a real preparation,
  // and each begins with the request's target.
  missing.target = {platform::TargetProblem::kMissing, 0, {}};
  EXPECT_EQ(RefusalText(missing, request, FormatterTexts()), request.target + ": no such image file or device");
  EXPECT_EQ(RefusalText(missing, request, FormatterTexts(platform::TextLanguage::kTraditionalChinese)),
            request.target + ": 沒有這個映像檔或裝置");
  Refusal mounted;
  // The third field names the loop device that the text quotes.
  mounted.target = {platform::TargetProblem::kBacksMountedLoop, 0, "/dev/loop7"};
  EXPECT_EQ(RefusalText(mounted, request, FormatterTexts()),
            request.target + ": backs the mounted file system of /dev/loop7; unmount it first");
  // Windows words a missing image and a fixed drive its own way ("E:" ends in a colon).
  const struct {
    platform::TargetProblem problem;
    std::string target;
    std::string text;
  } windows_cases[] = {
      {platform::TargetProblem::kMissingImage, "x.img", "x.img: no such image file or drive"},
      {platform::TargetProblem::kNotRemovableDrive, "E:", "E: is not a removable disk; refusing to format it"},
      {platform::TargetProblem::kNotRemovable, "/dev/sdb", "/dev/sdb: not a removable disk; refusing to format it"},
  };
  for (const auto& c : windows_cases) {
    Refusal refusal;
    refusal.target = {c.problem, 0, {}};
    // Only the target changes, since the wording follows both the problem and how the target is
    // spelled.
    FormatRequest on = request;
    on.target = c.target;
    EXPECT_EQ(RefusalText(refusal, on, FormatterTexts()), c.text);
  }
}

TEST_F(PrepareRunTest, PartitionTableRefusalNamesTheTableInTheUsersLanguage) {
  // The table kind appears in parentheses, and the rest of the sentence comes from the chosen
  // language.
  EXPECT_EQ(PartitionTableText("x.img", PartitionTable::kMbr, FormatterTexts()),
            "x.img: holds a partition table (MBR); format one of its partitions instead");
  EXPECT_EQ(
      PartitionTableText("x.img", PartitionTable::kGpt, FormatterTexts(platform::TextLanguage::kSimplifiedChinese)),
      "x.img: 含有分区表 (GPT); 请改为格式化其中的分区");
  EXPECT_EQ(
      PartitionTableText("x.img", PartitionTable::kGpt, FormatterTexts(platform::TextLanguage::kTraditionalChinese)),
      "x.img: 含有分割表 (GPT); 請改為格式化其中的分割區");
}

}  // namespace
}  // namespace formatter
