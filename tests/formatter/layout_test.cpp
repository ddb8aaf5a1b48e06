/*
 * Tests how a disk's byte size is matched to a FAT16 layout and how that layout becomes the first
 * sectors of the disk. ChooseLayout fills a Layout with a size class, a template index and a
 * header of boot sector fields. BuildSystemArea then expands it into a boot sector, two identical
 * FATs and a root folder, optionally keeping bad-cluster marks from an old FAT, and MarkBadCluster
 * edits that image afterwards. Two label checks decide which volume labels may be written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "formatter/layout.h"
#include "platform/little_endian.h"
#include "formatter/system_area.h"
#include "formatter/volume_label.h"

namespace formatter {
namespace {

// ChooseLayout writes into a caller's Layout rather than returning one, so this wrapper starts
// from a default Layout each time.
Layout Choose(std::uint32_t bytes) {
  Layout layout;
  ChooseLayout(bytes, layout);
  return layout;
}

struct LayoutCase {
  std::uint32_t bytes;
  SizeClass size_class;
  int index;
  // Expected sectors per cluster, FAT sectors, and the 16- and 32-bit total sector fields, of
  // which one is always zero in the table.
  unsigned per_cluster, fat, total16, total32;
  const char* oem;
};

TEST(ChooseLayout, PicksTheTemplateOfEverySizeTheDisksComeIn) {
  const std::uint32_t MiB = 1 << 20;
  const SizeClass kPlainSmall = SizeClass::kPlainSmall, kPlainLarge = SizeClass::kPlainLarge,
                  kPartitioned = SizeClass::kPartitioned,
                  kPartitionedAlt = SizeClass::kPartitionedAlt, kComputed = SizeClass::kComputed;
  // Plain classes match whole MiB counts and ignore stray bytes, partitioned ones match exact
  // sector counts, and anything else is computed. For example, 200 MiB is 409600 sectors, which at
  // 8 per cluster is 51200 clusters, whose 16-bit entries fill 200 FAT sectors of 256 entries
  // each.
  const LayoutCase cases[] = {
      {30 * MiB, kPlainSmall, 0, 4, 60, 61440, 0, "*yZhcIHC"},
      {30 * MiB + 1000, kPlainSmall, 0, 4, 60, 61440, 0, "*yZhcIHC"},
      {286 * MiB, kPlainSmall, 0, 4, 60, 61440, 0, "*yZhcIHC"},  // the MiB value is kept modulo 256
      {62 * MiB, kPlainSmall, 1, 4, 124, 0, 126976, "*j\"i+IHC"},
      {94 * MiB, kPlainSmall, 2, 4, 188, 0, 192512, "*i.^3IHC"},
      {126 * MiB, kPlainSmall, 3, 4, 252, 0, 258048, "*ho<UIHC"},
      {31 * MiB, kPlainLarge, 0, 4, 62, 63488, 0, "*g4u8IHC"},
      {63 * MiB, kPlainLarge, 1, 4, 126, 0, 129024, "*j\"i+IHC"},
      {95 * MiB, kPlainLarge, 2, 4, 190, 0, 194560, "*i.^3IHC"},
      {127 * MiB, kPlainLarge, 3, 4, 254, 0, 260096, "*ho<UIHC"},
      {60669 * 512, kPartitioned, 0, 4, 60, 60669, 0, "MSWIN4.1"},
      {60669 * 512 + 511, kPartitioned, 0, 4, 60, 60669, 0, "MSWIN4.1"},
      {125181 * 512, kPartitioned, 1, 4, 122, 0, 125181, "+%AUQIHC"},
      {254205 * 512, kPartitioned, 2, 4, 248, 0, 254205, "+&7iHIHC"},
      {512127 * 512, kPartitioned, 3, 8, 250, 0, 512127, "+&\"\\LIHC"},
      {249921 * 512, kPartitionedAlt, 2, 4, 244, 0, 249921, "+$miFIHC"},
      {507717 * 512, kPartitionedAlt, 3, 8, 248, 0, 507717, "+$miFIHC"},
      {60669 * 512 - 1, kComputed, 0, 4, 60, 60668, 0, "+$miFIHC"},
      {60670 * 512, kComputed, 0, 4, 60, 60670, 0, "+$miFIHC"},
      {100 * MiB, kComputed, 0, 4, 200, 0, 204800, "+$miFIHC"},
      {128 * MiB, kComputed, 0, 4, 256, 0, 262144, "+$miFIHC"},
      {200 * MiB, kComputed, 0, 8, 200, 0, 409600, "+$miFIHC"},
      {1024 * MiB, kComputed, 0, 32, 256, 0, 2097152, "+$miFIHC"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    Layout layout = Choose(c.bytes);
    EXPECT_EQ(layout.size_class, c.size_class);
    EXPECT_EQ(layout.template_index, c.index);
    EXPECT_EQ(layout.SectorsPerCluster(), c.per_cluster);
    EXPECT_EQ(layout.fat_sectors, c.fat);
    // The header follows the standard boot sector offsets: sectors per FAT at 0x16, the 16-bit
    // total at 0x13, the 32-bit total at 0x20 and the eight-byte OEM name from 3.
    EXPECT_EQ(platform::GetLe16(&layout.header[0x16]), c.fat);
    EXPECT_EQ(platform::GetLe16(&layout.header[0x13]), c.total16);
    EXPECT_EQ(platform::GetLe32(&layout.header[0x20]), c.total32);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&layout.header[3]), 8), c.oem);
    // Geometry splits only into plain versus other classes: sectors per track at 0x18, heads at
    // 0x1A and hidden sectors at 0x1C. Only the non-plain classes count as bootable.
    const bool plain = c.size_class == kPlainSmall || c.size_class == kPlainLarge;
    EXPECT_EQ(layout.header[1], plain ? 0x3E : 0x3C);
    EXPECT_EQ(platform::GetLe16(&layout.header[0x18]), plain ? 32u : 63u);
    EXPECT_EQ(platform::GetLe16(&layout.header[0x1A]), plain ? 64u : 32u);
    EXPECT_EQ(platform::GetLe32(&layout.header[0x1C]), plain ? 0u : 63u);
    EXPECT_EQ(IsBootableClass(layout.size_class), !plain);
  }
}

TEST(ChooseLayout, RefusesSizesWithoutAFat16LayoutAndKeepsTheEarlierLayout) {
  Layout layout = Choose(100u << 20);
  // Just above 1 GiB there is no layout, and the call reports kUnsupported without touching the
  // fields set by the 100 MiB choice.
  ChooseLayout((1u << 30) + 1, layout);
  EXPECT_EQ(layout.size_class, SizeClass::kUnsupported);
  EXPECT_EQ(layout.fat_sectors, 200);  // the earlier layout stays
  EXPECT_EQ(Choose(0).size_class, SizeClass::kUnsupported);
  EXPECT_EQ(Choose(1u << 20).size_class, SizeClass::kUnsupported);  // too small even for FAT16
  // The smallest supported size is itself a computed layout and one sector less is refused, so the
  // boundary is exact to the sector.
  const std::uint32_t smallest = SmallestSupportedBytes();
  EXPECT_EQ(Choose(smallest).size_class, SizeClass::kComputed);
  EXPECT_EQ(Choose(smallest - 512).size_class, SizeClass::kUnsupported);
}

TEST(Layout, CoversTheDiskUpToItsOwnTotalSectors) {
  // A 286 MiB disk gets the 30 MiB layout: the file system covers 30 MiB.
  EXPECT_EQ(Choose(286u << 20).CoveredBytes(286u << 20), 30u << 20);
  // Where disk and layout agree, the disk's own size counts, odd bytes and all.
  EXPECT_EQ(Choose(30u << 20).CoveredBytes(30u << 20), 30u << 20);
  // 60669 whole sectors match the layout's total, so the 300 trailing bytes still count as
  // covered.
  EXPECT_EQ(Choose(60669u * 512 + 300).CoveredBytes(60669u * 512 + 300), 60669u * 512 + 300);
  EXPECT_EQ(Choose(100u << 20).CoveredBytes(100u << 20), 100u << 20);
}

TEST(ChooseLayout, SmallComputedDisksKeepEnoughClustersForFat16) {
  // At 4 sectors per cluster an 8 MiB disk would have 4079 clusters, which
  // every reader takes for FAT12; smaller clusters keep it FAT16.
  for (std::uint32_t mib : {3u, 5u, 8u, 12u, 16u}) {
    SCOPED_TRACE(mib);
    Layout layout = Choose(mib << 20);
    ASSERT_EQ(layout.size_class, SizeClass::kComputed);
    const std::uint32_t sectors = mib << 11;
    // Clusters are the sectors left after the system area, divided by the cluster size. 4085 is
    // the least count FAT16 allows, and the next check keeps all clusters plus the two reserved
    // entries inside the FAT, at 256 two-byte entries per sector.
    const std::uint32_t clusters = (sectors - layout.SystemAreaSectors()) / layout.SectorsPerCluster();
    EXPECT_GE(clusters, 4085u);
    EXPECT_LE(clusters + 2, layout.fat_sectors * 256u);
  }
  EXPECT_EQ(Choose(16u << 20).SectorsPerCluster(), 4);  // unchanged where 4 is enough
}

TEST(ChooseLayout, ComputedLayoutUsesExactlyOneTotalField) {
  Layout layout = Choose(100u << 20);
  ChooseLayout(20u << 20, layout);  // 40960 sectors: the 16-bit field
  EXPECT_EQ(platform::GetLe16(&layout.header[0x13]), 40960u);
  // The 32-bit field set by the earlier 100 MiB layout is cleared rather than left over.
  EXPECT_EQ(platform::GetLe32(&layout.header[0x20]), 0u);
  ChooseLayout(100u << 20, layout);
  // The 16-bit field is zeroed in turn when the total moves to the 32-bit one.
  EXPECT_EQ(platform::GetLe16(&layout.header[0x13]), 0u);
  EXPECT_EQ(platform::GetLe32(&layout.header[0x20]), 204800u);
}

TEST(BuildSystemArea, ThirtyMiBDiskWithALabel) {
  Layout layout = Choose(30u << 20);
  std::vector<std::uint8_t> image;
  // The return value is the byte count of carried bad clusters, zero with no old FAT. The 153
  // sectors are one boot sector, two FATs of 60 sectors and 32 root sectors holding 512 entries of
  // 32 bytes.
  EXPECT_EQ(BuildSystemArea(layout, "music", nullptr, image), 0u);
  ASSERT_EQ(image.size(), 153u * 512);
  const std::uint8_t* boot = image.data();
  // The label is upper-cased and padded to 11 bytes, then followed by the file system type.
  EXPECT_EQ(std::memcmp(boot + 0x2B, "MUSIC      FAT16   ", 19), 0);
  // Bytes per sector, reserved sectors, FAT count, root entries, media descriptor, drive number
  // and extended boot signature sit at their standard FAT16 places. The serial at 0x27 is a
  // constant, so the image is the same on every build.
  EXPECT_EQ(platform::GetLe16(boot + 0x0B), 512u);
  EXPECT_EQ(platform::GetLe16(boot + 0x0E), 1u);
  EXPECT_EQ(boot[0x10], 2);
  EXPECT_EQ(platform::GetLe16(boot + 0x11), 512u);
  EXPECT_EQ(boot[0x15], 0xF8);
  EXPECT_EQ(boot[0x24], 0x80);
  EXPECT_EQ(boot[0x26], 0x29);
  EXPECT_EQ(platform::GetLe32(boot + 0x27), 0x1206124Cu);
  EXPECT_EQ(std::memcmp(boot + 0x183, "\r\nInvalid system disk\xFF", 22), 0);
  EXPECT_EQ(std::memcmp(boot + 0x199, "\r\nDisk I/O error\xFF", 17), 0);
  EXPECT_EQ(std::memcmp(boot + 0x1AA, "\r\nReplace the disk, and then press any key\r\n\0\0", 46), 0);
  EXPECT_EQ(std::memcmp(boot + 0x1D8, "IO      SYSMSDOS   SYS", 22), 0);
  // Every boot sector ends in 0x55AA.
  EXPECT_EQ(boot[0x1FE], 0x55);
  EXPECT_EQ(boot[0x1FF], 0xAA);

  const std::uint8_t* fat1 = boot + 512;
  const std::uint8_t* fat2 = fat1 + 60 * 512;
  // The first two FAT entries are reserved, the first carrying the media descriptor. Every later
  // entry starts free, and the second FAT copies the first.
  EXPECT_EQ(std::memcmp(fat1, "\xF8\xFF\xFF\xFF", 4), 0);
  EXPECT_EQ(std::memcmp(fat1, fat2, 60 * 512), 0);
  for (std::size_t p = 4; p < 60 * 512; ++p) ASSERT_EQ(fat1[p], 0) << p;

  // The root folder starts after the boot sector and two 60-sector FATs, at sector 121. Its only
  // entry is the label, with attribute 0x28 (volume label plus archive) and a constant time and
  // date at offsets 22 and 24.
  const std::uint8_t* root = boot + 121 * 512;
  EXPECT_EQ(std::memcmp(root, "MUSIC      \x28", 12), 0);
  EXPECT_EQ(platform::GetLe16(root + 22), 0x7AE1u);
  EXPECT_EQ(platform::GetLe16(root + 24), 0x2D73u);
  for (std::size_t p = 32; p < 16384; ++p) ASSERT_EQ(root[p], 0) << p;
}

TEST(BuildSystemArea, WithoutALabelKeepsNoNameAndAnEmptyRoot) {
  Layout layout = Choose(60669 * 512);
  std::vector<std::uint8_t> image;
  BuildSystemArea(layout, "", nullptr, image);
  EXPECT_EQ(std::memcmp(&image[0x2B], "NO NAME    FAT16   ", 19), 0);
  // The byte at 0x3E, where FAT16 boot code begins, matches what BuildBootSector produces for the
  // same layout.
  EXPECT_EQ(image[0x3E], BuildBootSector(layout)[0x3E]);
  // With no label, the first root entry stays free.
  EXPECT_EQ(image[121 * 512], 0);
}

TEST(BuildSystemArea, QuickFormatCarriesOverOldBadClusterMarksOnly) {
  Layout layout = Choose(100u << 20);  // 4 sectors per cluster, F = 200
  std::vector<std::uint8_t> old_fat(200 * 512, 0x5A);  // old chains: not carried
  for (std::uint32_t entry : {5u, 900u}) {
    old_fat[2 * entry] = 0xF7;
    old_fat[2 * entry + 1] = 0xFF;
  }
  old_fat[2 * 77] = 0xF7;  // half a mark is no mark
  std::vector<std::uint8_t> image;
  // Two carried marks at 4 sectors of 512 bytes each give 2 × 2048 bytes. Entry 77 reads 0x5AF7
  // and the other entries read 0x5A5A, so both kinds come out free.
  EXPECT_EQ(BuildSystemArea(layout, "", &old_fat, image), 2u * 2048);
  const std::uint8_t* fat1 = &image[512];
  const std::uint8_t* fat2 = fat1 + 200 * 512;
  EXPECT_EQ(std::memcmp(fat1, fat2, 200 * 512), 0);
  // Entries run from 2, past the reserved pair, through all 51200 entries that 200 FAT sectors
  // hold.
  for (std::uint32_t entry = 2; entry < 200 * 256; ++entry) {
    const bool bad = entry == 5 || entry == 900;
    ASSERT_EQ(platform::GetLe16(fat1 + 2 * entry), bad ? 0xFFF7u : 0u) << entry;
  }
}

TEST(MarkBadCluster, MarksBothFatsWithinTheFatOnly) {
  Layout layout = Choose(30u << 20);
  std::vector<std::uint8_t> image;
  BuildSystemArea(layout, "", nullptr, image);
  // Cluster 3's entry lies at byte 6 of each FAT, while 60 × 256 = 15360 is one past the last
  // entry and is refused.
  EXPECT_TRUE(MarkBadCluster(layout, 3, image));
  EXPECT_FALSE(MarkBadCluster(layout, 60 * 256, image));
  EXPECT_EQ(platform::GetLe16(&image[512 + 6]), 0xFFF7u);
  EXPECT_EQ(platform::GetLe16(&image[512 + 60 * 512 + 6]), 0xFFF7u);
  EXPECT_EQ(std::memcmp(&image[512], &image[512 + 60 * 512], 60 * 512), 0);
}

TEST(IsValidVolumeLabel, AcceptsWhatFatAllowsInALabel) {
  // Lowercase letters, ? and | pass. Spaces, dots, the listed punctuation, tabs, bytes above 127
  // and more than 11 characters do not.
  const std::pair<const char*, bool> cases[] = {
      {"", true},          {"music", true},        {"ABCDEFGHIJK", true}, {"WHAT?", true},
      {"A|B", true},       {"ABCDEFGHIJKL", false}, {"MY DISK", false},   {"A.B", false},
      {"A\"B", false},     {"A*B", false},          {"A+B", false},        {"A,B", false},
      {"A/B", false},      {"A:B", false},          {"A;B", false},        {"A<B", false},
      {"A=B", false},      {"A>B", false},          {"A[B", false},        {"A\\B", false},
      {"A]B", false},      {"A\tB", false},         {"\xE9\x9F\xB3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidVolumeLabel(c.first), c.second) << c.first;
}

TEST(IsPortableVolumeLabel, RefusesWhatFsckRejectsToo) {
  // This check is stricter than IsValidVolumeLabel: ? and | pass there but fail here.
  for (const char* label : {"", "music", "ABCDEFGHIJK", "A!#$%&'()-@", "^_`{}~"})
    EXPECT_TRUE(IsPortableVolumeLabel(label)) << label;
  for (const char* label : {"WHAT?", "A|B", "MY DISK", "ABCDEFGHIJKL", "A.B"})
    EXPECT_FALSE(IsPortableVolumeLabel(label)) << label;
}

}  // namespace
}  // namespace formatter
