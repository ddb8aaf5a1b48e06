/*
 * Tests drive a whole formatter run through RunFormat against an in-memory TestVolume, a
 * RecordingUi that answers its questions and keeps what it shows, and a RecordingFiles target that
 * stands in for copying system files. Each test first calls the fixture's Use to pick a disk size,
 * choose its layout and fill in the request, then calls Run. Run keeps the RunResult and every
 * wait the run asks for. Checks read sectors back from the volume, compare the two FAT copies and
 * find shown messages by caption or text. The last two tests call LowLevelPass and
 * DataChunkSectors directly to pin down chunking and progress texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "formatter/format_run.h"
#include "formatter/layout.h"
#include "platform/little_endian.h"
#include "formatter/low_level_pass.h"
#include "formatter/system_area.h"
#include "platform/system_info.h"
#include "recording_ui.h"
#include "test_volume.h"
#include "tests/common/test_folder.h"

namespace formatter {
namespace {

using formatter_test::RecordingUi;
using formatter_test::Shown;
using formatter_test::TestVolume;

// Records the system files it is asked to copy; fails on one name if told to.
class RecordingFiles : public SystemFileTarget {
 public:
  std::vector<std::string> copied;
  std::string failing;
  // Each name is recorded before the result is returned, so a failed copy still shows up as the
  // last entry of copied.
  bool CopyIn(const std::string&, const std::string& name) override {
    copied.push_back(name);
    // An empty failing string matches no real file name, so by default every copy succeeds.
    return name != failing;
  }
};

class FormatRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sub folder is made on purpose: it is what the system-file check reports first as
    // kNotFile until a test removes it.
    std::filesystem::create_directories(std::filesystem::u8path(sys_folder + "/sub"));
    // Each file holds its own name, so each is only a few bytes long and fits in one cluster.
    for (const char* name : {"msdos.sys", "io.sys", "command.com"}) WriteFile(sys_folder + "/" + name, name);
  }
  void Use(std::uint32_t sectors, std::uint8_t fill = 0xAB) {
    // The fixture keeps a raw pointer while run owns the volume, so tests can still read sectors
    // after RunFormat has used it.
    run.volume = std::make_unique<TestVolume>(sectors, fill);
    volume = static_cast<TestVolume*>(run.volume.get());
    // The layout follows the sector count given here. Tests that change reported_size afterwards
    // simulate a disk whose real size differs from the one the layout was chosen for.
    ChooseLayout(sectors * 512, run.layout);
    run.disk_bytes = sectors * 512;
    request.drive = "E:";
    request.target = "E:";
    request.sys_folder = sys_folder;
  }
  RunOutcome Run() {
    // The wait callback only records the milliseconds asked for, so the test never sleeps.
    result = RunFormat(run, texts, ui, [this](int ms) { waits.push_back(ms); });
    return result.outcome;
  }
  RecordingFiles& InstallFiles() {
    auto installed = std::make_unique<RecordingFiles>();
    RecordingFiles& kept = *installed;
    // Ownership moves to run. The returned reference stays valid only as long as run keeps this
    // object.
    run.system_files = std::move(installed);
    return kept;
  }
  const std::uint8_t* Fat(int copy) const {
    // The first FAT starts at sector 1, right after the boot sector, and the second copy follows
    // fat_sectors later.
    return volume->Sector(1 + copy * run.layout.fat_sectors);
  }
  // FAT16 entries are two little-endian bytes, so entry n sits at byte 2n of the copy.
  std::uint32_t FatEntry(int copy, std::uint32_t entry) const { return platform::GetLe16(Fat(copy) + 2 * entry); }
  bool FatsIdentical() const {
    return std::memcmp(Fat(0), Fat(1), run.layout.fat_sectors * 512) == 0;
  }
  const Shown* Message(const std::string& caption) const {
    for (const Shown& m : ui.messages)
      if (m.caption == caption) return &m;
    return nullptr;
  }
  bool WasShown(const std::string& text) const {
    for (const Shown& m : ui.messages)
      if (m.text == text) return true;
    return false;
  }

  PreparedRun run;
  FormatRequest& request = run.request;
  TestVolume* volume = nullptr;
  // This is initialised from InstallFiles, which needs run. It works because run is declared
  // earlier and is therefore constructed first.
  RecordingFiles& files = InstallFiles();
  RunResult result{};
  FormatterTexts texts;
  RecordingUi ui;
  TestFolder folder;
  // This depends on folder being declared, and so constructed, before it.
  std::string sys_folder = folder.Path("sys");
  std::vector<int> waits;
};

TEST_F(FormatRunTest, FullFormatWritesOnlyTheSystemAreaAndReports) {
  Use(61440);  // 30 MiB
  request.type = FormatType::kFull;
  EXPECT_EQ(Run(), RunOutcome::kDone);
  // The data area begins at sector 153 (78336 bytes). Sampling every 97th sector from there shows
  // a full format leaves the 0xAB fill in place.
  for (std::uint32_t s = 153; s < 61440; s += 97) ASSERT_EQ(volume->Sector(s)[0], 0xAB) << s;
  std::vector<std::uint8_t> image;
  BuildSystemArea(run.layout, "", nullptr, image);
  EXPECT_EQ(std::memcmp(volume->Sector(0), image.data(), image.size()), 0);
  // 31457280 − 78336 = 31378944 bytes of data area, which is 15321.75 clusters of 2048 bytes. Only
  // the whole clusters count: 15321 × 2048 = 31377408.
  const std::uint32_t total = (61440u * 512 - 78336) / 2048 * 2048;
  EXPECT_EQ(result.report.total_bytes, total);
  ASSERT_EQ(ui.questions.size(), 1u);
  // The question's text is the caption and the body joined by '|', followed by the disk size in
  // bytes and MiB.
  EXPECT_EQ(ui.questions[0], "Warning - Removable Disk(E:)|" + texts[FormatterText::kMsgWarnFormat] +
                                 "\n\nDisk: E:, 31457280 bytes (30.00 MiB)");
  const Shown* report = Message("Format Results - Removable Disk(E:)");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->icon, MessageIcon::kNone);
  EXPECT_NE(report->text.find("total disk space: " + std::to_string(total) + " bytes"),
            std::string::npos);
  EXPECT_EQ(ui.notified, std::vector<std::string>{"E:"});
  EXPECT_FALSE(ui.running);
  EXPECT_EQ(ui.current_texts.back(), "Current:");
}

TEST_F(FormatRunTest, ReportCountsOnlyWhatTheFileSystemCovers) {
  Use(61440);  // the 30 MiB layout, on a disk that says it has 286 MiB
  // 286 << 20 = 299892736 bytes. The layout stays the one chosen for 61440 sectors.
  volume->reported_size = run.disk_bytes = 286u << 20;
  request.type = FormatType::kFull;
  ASSERT_EQ(Run(), RunOutcome::kDone);
  // The question says so before anything is written.
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_NE(ui.questions[0].find("\n\nDisk: E:, 299892736 bytes (286.00 MiB)\n"
                                 "this disk gets the player's 30 MiB layout; 256 MiB stay unused"),
            std::string::npos)
      << ui.questions[0];
  // The total is the same as on the true 30 MiB disk, because only the layout's data area is
  // counted.
  const std::uint32_t total = (61440u * 512 - 78336) / 2048 * 2048;
  EXPECT_EQ(result.report.total_bytes, total);
  EXPECT_NE(Message("Format Results - Removable Disk(E:)")
                ->text.find("total disk space: " + std::to_string(total) + " bytes"),
            std::string::npos);
}

TEST_F(FormatRunTest, SysFolderCheckNamesWhatKeepsTheDiskFromBooting) {
  namespace fs = std::filesystem;
  Use(60669);
  // This checks against a disk size of 60669 sectors; the last argument is passed as false.
  const auto check = [&] { return CheckSystemFiles(sys_folder, run.layout, 60669 * 512, false); };
  // Only regular files can be copied: a folder, a FIFO (which would never
  // end) or a link to a device is refused by name.
  const SysFolderCheck folder_inside = check();
  EXPECT_EQ(folder_inside.problem, SysFolderProblem::kNotFile);
  EXPECT_EQ(SysFolderProblemText(folder_inside, "sys", texts),
            (fs::path("sys") / "sub").u8string() + ": not a regular file; only files are copied to the disk");
  // The fixture's sub folder is removed here, so the later checks can reach the other problems.
  fs::remove(sys_folder + "/sub");
#ifndef _WIN32
  const std::string odd = sys_folder + "/command.com";
  // Each lambda replaces command.com with something that is not a regular file. The loop removes
  // the old entry first so that each kind is tested on its own.
  const std::function<void()> kOddFiles[] = {
      [&] { ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0); },
      [&] { fs::create_symlink("/dev/zero", odd); },
      [&] { fs::create_symlink(sys_folder + "/nowhere", odd); },
  };
  for (const auto& make_odd : kOddFiles) {
    fs::remove(odd);
    make_odd();
    const SysFolderCheck refused = check();
    EXPECT_EQ(refused.problem, SysFolderProblem::kNotFile);
    EXPECT_EQ(refused.file, "command.com");
  }
  fs::remove(odd);
  // This restores command.com as a regular file, so the kNone check that follows holds on every
  // platform.
  WriteFile(odd, "command.com");
#endif
  EXPECT_EQ(check().problem, SysFolderProblem::kNone);

  // 31 MiB is more than the 60669-sector disk (about 29.6 MiB) can hold.
  fs::resize_file(sys_folder + "/command.com", 31u << 20);  // more than the disk holds
  EXPECT_EQ(check().problem, SysFolderProblem::kTooLarge);
  fs::resize_file(sys_folder + "/command.com", 1000);
  // A four-letter extension does not fit the 8.3 form.
  WriteFile(sys_folder + "/longname.text", "x");
  const SysFolderCheck long_name = check();
  EXPECT_EQ(long_name.problem, SysFolderProblem::kNotShortName);
  EXPECT_EQ(SysFolderProblemText(long_name, "sys", texts),
            (fs::path("sys") / "longname.text").u8string() +
                ": not a short (8.3) name the disk can hold");
  fs::remove(sys_folder + "/longname.text");
  fs::remove(sys_folder + "/io.sys");
  // The problems are reported in a fixed order. With the other files still present, a missing
  // io.sys is named as kNoIoSys rather than as an empty folder.
  EXPECT_EQ(check().problem, SysFolderProblem::kNoIoSys);
  for (const char* name : {"msdos.sys", "command.com"}) fs::remove(sys_folder + "/" + name);
  EXPECT_EQ(check().problem, SysFolderProblem::kEmpty);
  fs::remove_all(sys_folder);
  // With the folder gone, the same text formatter names the folder itself instead of a file inside
  // it.
  EXPECT_EQ(check().problem, SysFolderProblem::kMissing);
  EXPECT_EQ(SysFolderProblemText(check(), "sys", texts), "sys: no such folder; it holds the system files");
}

// The system files count by the clusters they take (three small files, one
// cluster each), and the free space is one figure in every language.
TEST_F(FormatRunTest, BootableReportCountsTheFilesCopiedInEveryLanguage) {
  // 60669 sectors leave exactly 15129 whole clusters after the 153-sector system area: 15129 ×
  // 2048 = 30984192. The three system files take one cluster each, 3 × 2048 = 6144, leaving
  // 30984192 − 6144 = 30978048 available.
  const char* english =
      "total disk space: 30984192 bytes\n\nsystem files use: 6144 bytes\n\nbad sectors: 0 bytes\n\n"
      "available on disk: 30978048 bytes\n\n\n\neach allocation unit: 2048 bytes\n\n"
      "total allocation units: 15129\n";
  Use(60669);
  request.bootable = true;
  ASSERT_EQ(Run(), RunOutcome::kDone);
  EXPECT_EQ(Message("Format Results - Removable Disk(E:)")->text, english);

  const struct {
    platform::TextLanguage language;
    const char* available;
  } kChinese[] = {{platform::TextLanguage::kSimplifiedChinese, "可用磁盘空间: 30978048 bytes"},
                  {platform::TextLanguage::kTraditionalChinese, "可用磁碟空間: 30978048 bytes"}};
  // Only the available-space line is checked in each language, with the same number of bytes each
  // time.
  for (const auto& c : kChinese) {
    ui.messages.clear();
    request.language = c.language;
    ASSERT_EQ(Run(), RunOutcome::kDone);
    EXPECT_NE(Message("Format Results - Removable Disk(E:)")->text.find(c.available), std::string::npos);
  }

  // A larger file takes its whole clusters.
  std::filesystem::resize_file(std::filesystem::u8path(sys_folder + "/command.com"), 190 * 1024);
  request.language = platform::TextLanguage::kEnglish;
  ui.messages.clear();
  ASSERT_EQ(Run(), RunOutcome::kDone);
  // 190 KiB is exactly 95 clusters. Adding one cluster for each of the two small files gives 97 ×
  // 2048 = 198656.
  EXPECT_NE(Message("Format Results - Removable Disk(E:)")->text.find("system files use: 198656 bytes\n"),
            std::string::npos);
}

TEST_F(FormatRunTest, SystemFilesGoIoSysFirstThenEveryFileInNameOrder) {
  Use(60669);
  request.bootable = true;
  ASSERT_EQ(Run(), RunOutcome::kDone);
  // io.sys is copied first on its own, then every file in the folder in name order, so io.sys
  // appears twice.
  EXPECT_EQ(files.copied,
            (std::vector<std::string>{"io.sys", "command.com", "io.sys", "msdos.sys"}));
  // A bootable run asks for exactly one wait, of 3000 ms.
  EXPECT_EQ(waits, std::vector<int>{3000});
  EXPECT_EQ(ui.status_texts, (std::vector<std::string>{"Making...", ""}));
}

TEST_F(FormatRunTest, SystemFilesThatCannotBeCopiedFailTheRun) {
  Use(60669);
  request.bootable = true;
  files.failing = "command.com";
  EXPECT_EQ(Run(), RunOutcome::kFailed);
  // command.com is the second copy, so copying stops at the first failure.
  EXPECT_EQ(files.copied.back(), "command.com");
  EXPECT_EQ(Message("Format Results - Removable Disk(E:)"), nullptr);

  std::filesystem::remove_all(sys_folder);  // no sys folder at all
  files.copied.clear();
  EXPECT_EQ(Run(), RunOutcome::kFailed);
  // Without a sys folder the run fails before any copy is tried.
  EXPECT_TRUE(files.copied.empty());
}

TEST_F(FormatRunTest, AnsweringNoLeavesEverythingAsItWas) {
  Use(61440);
  ui.answer = false;
  EXPECT_EQ(Run(), RunOutcome::kDeclined);
  // Declining writes nothing: sector 0 still holds the fill byte. The UI is also left untouched,
  // with no messages, no notification, no wait cursor and no progress text.
  EXPECT_EQ(volume->Sector(0)[0], 0xAB);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.notified.empty());
  EXPECT_FALSE(ui.cursor_waiting);
  EXPECT_TRUE(ui.current_texts.empty());
}

TEST_F(FormatRunTest, RefusesUnsupportedAndTooSmallDisksBeforeWriting) {
  Use(61440);
  run.layout.size_class = SizeClass::kUnsupported;
  EXPECT_EQ(Run(), RunOutcome::kUnsupported);
  // An unsupported size class is refused before the user is even asked.
  EXPECT_TRUE(ui.questions.empty());

  // The disk shrank since its layout was chosen: the volume would reach past its end.
  Use(61440);
  // One sector short of the layout's 61440, so the volume would end before the layout does.
  volume->reported_size = 61439 * 512;
  EXPECT_EQ(Run(), RunOutcome::kUnsupported);
  EXPECT_TRUE(WasShown("Unsupported type!"));
  EXPECT_EQ(volume->Sector(0)[0], 0xAB);
}

TEST_F(FormatRunTest, RejectedLabelIsReportedAndDropped) {
  Use(61440);
  request.label = "MY DISK";
  EXPECT_EQ(Run(), RunOutcome::kDone);
  const Shown* ignore = Message("Ignore!");
  ASSERT_NE(ignore, nullptr);
  EXPECT_EQ(ignore->text, "Invalid volume label!");
  EXPECT_EQ(ignore->icon, MessageIcon::kInformation);
  EXPECT_TRUE(result.report.label.empty());
  // The label field of a FAT16 boot sector sits at offset 0x2B and is 11 bytes long. A rejected
  // label leaves the default there.
  EXPECT_EQ(std::memcmp(volume->Sector(0) + 0x2B, "NO NAME    ", 11), 0);

  request.label = "music";
  Run();
  // An accepted label is reported in upper case.
  EXPECT_EQ(result.report.label, "MUSIC");
}

TEST_F(FormatRunTest, RefusedLockShowsBothMessagesAndWritesNothing) {
  Use(61440);
  volume->refuse_lock = true;
  for (bool low : {false, true}) {
    ui.messages.clear();
    request.type = low ? FormatType::kLow : FormatType::kQuick;
    EXPECT_EQ(Run(), RunOutcome::kFailed);
    ASSERT_GE(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Lock volume error!");
    EXPECT_EQ(ui.messages[0].caption, "Sorry!");
    EXPECT_TRUE(WasShown("Format fail!"));
    EXPECT_EQ(volume->Sector(0)[0], 0xAB);
    // A low-level run notifies one more time than a quick run when the lock is refused.
    EXPECT_EQ(ui.notified.size(), low ? 2u : 1u);
  }
}

TEST_F(FormatRunTest, UnreadableOldFatTurnsQuickIntoFull) {
  Use(61440);
  // Sector 30 lies inside the first FAT, so reading the old FAT fails. Writing the new FAT fails
  // too, so the run fails but still flags the unreadable FAT.
  volume->failing.insert(30);
  EXPECT_EQ(Run(), RunOutcome::kFailed);  // the FAT sector cannot be written either
  EXPECT_TRUE(result.report.old_fat_unreadable);
}

TEST_F(FormatRunTest, LowLevelMarksBadClustersAndQuickKeepsThem) {
  Use(61440);
  request.type = FormatType::kLow;
  // Data starts at 153 with 4 sectors per cluster. Sectors 157 and 158 are both cluster index 1,
  // and 4153 is index 1000, so one bad sector marks a whole cluster once.
  volume->weak = {153 + 4, 153 + 5, 153 + 4000};  // clusters 1 and 1000
  EXPECT_EQ(Run(), RunOutcome::kDone);
  EXPECT_EQ(result.report.bad_clusters, (std::vector<std::uint32_t>{1, 1000}));
  EXPECT_EQ(result.report.bad_bytes, 2u * 2048);
  EXPECT_TRUE(FatsIdentical());
  for (std::uint32_t entry = 2; entry < 60 * 256; ++entry)
    ASSERT_EQ(FatEntry(0, entry), entry == 3 || entry == 1002 ? 0xFFF7u : 0u) << entry;
  EXPECT_NE(Message("Format Results - Removable Disk(E:)")->text.find("bad sectors: 4096 bytes"),
            std::string::npos);
  // The disk's last sector lies beyond the last 32-sector chunk and is left alone.
  EXPECT_EQ(volume->Sector(61439)[0], 0xAB);
  // The erase fill is 0xFF. The final 7-sector tail (61433–61439) is written as 6 sectors, so
  // 61438 is erased and 61439 keeps 0xAB.
  EXPECT_EQ(volume->Sector(61438)[0], 0xFF);

  // A quick format carries the marks over.
  request.type = FormatType::kQuick;
  EXPECT_EQ(Run(), RunOutcome::kDone);
  EXPECT_EQ(result.report.bad_bytes, 2u * 2048);
  // The check uses the second FAT copy, which shows the quick run wrote the kept marks into both
  // copies.
  EXPECT_EQ(FatEntry(1, 1002), 0xFFF7u);

  // A second low-level run on a healthy disk marks nothing again.
  volume->weak.clear();
  request.type = FormatType::kLow;
  EXPECT_EQ(Run(), RunOutcome::kDone);
  EXPECT_TRUE(result.report.bad_clusters.empty());
  EXPECT_EQ(result.report.bad_bytes, 0u);
  // The fresh low-level run rebuilt the FAT without the earlier mark on entry 3.
  EXPECT_EQ(FatEntry(0, 3), 0u);
}

TEST_F(FormatRunTest, StopEndsTheEraseButStillWritesAndReports) {
  Use(61440);
  request.type = FormatType::kLow;
  ui.stop = true;  // Stop confirmed at once
  EXPECT_EQ(Run(), RunOutcome::kStopped);
  EXPECT_FALSE(WasShown("Format fail!"));
  EXPECT_NE(Message("Format Results - Removable Disk(E:)"), nullptr);
  // With the stop confirmed at the first check, no data sector is erased, yet the system area
  // below is still written in full.
  EXPECT_EQ(volume->Sector(153)[0], 0xAB);  // data area untouched
  std::vector<std::uint8_t> image;
  BuildSystemArea(run.layout, "", nullptr, image);
  EXPECT_EQ(std::memcmp(volume->Sector(0), image.data(), image.size()), 0);
}

TEST_F(FormatRunTest, FailedPassRewritesTheSystemAreaButShowsNoReport) {
  Use(61440);
  request.type = FormatType::kLow;
  volume->failing.insert(20000);  // as when an image's own disk fills up
  EXPECT_EQ(Run(), RunOutcome::kFailed);
  EXPECT_TRUE(WasShown("Format fail!"));
  // The FAT16 type field at offset 0x36 shows the system area was written again even though the
  // data pass failed at sector 20000.
  EXPECT_EQ(std::memcmp(volume->Sector(0) + 0x36, "FAT16   ", 8), 0);
  EXPECT_EQ(Message("Format Results - Removable Disk(E:)"), nullptr);
}

TEST_F(FormatRunTest, FailedFormatGivesTheSystemsReason) {
  const std::uint32_t kDiskFull = 28;  // any code the system has a text for
  for (FormatType type : {FormatType::kFull, FormatType::kLow}) {
    SCOPED_TRACE(static_cast<int>(type));
    Use(61440);
    request.type = type;
    // Sector 0 makes the full format fail at the system area, and 20000 makes the low-level run
    // fail in its data pass. Both must show the system's text for the failure code.
    volume->failing.insert(type == FormatType::kLow ? 20000 : 0);
    volume->failing_code = kDiskFull;
    ui.messages.clear();
    EXPECT_EQ(Run(), RunOutcome::kFailed);
    EXPECT_TRUE(WasShown("Format fail! " + platform::ErrorMessageText(kDiskFull)));
  }
}

// A stopped low-level run reports no bad-sector figure for sectors it never
// verified: it says where the stop came instead.
TEST_F(FormatRunTest, StoppedLowLevelReportSaysHowFarTheVerifyGot) {
  const struct {
    // The erase pass makes one stop check per data chunk, 1915 full chunks plus the 6-sector tail.
    // Any check past 1916 therefore lands in the verify.
    int stop_at;  // the stop check that answers Yes; the erase pass makes 1916
    const char* english;
    const char* simplified;
  } kCases[] = {
      {1, "bad sectors: not known, the run was stopped before the verify\n",
       "坏扇区共: 未知, 校验开始前已停止\n"},
      {1916 + 1001, "bad sectors: not known, the verify was stopped after 32000 of 61287 sectors (52%)\n",
       "坏扇区共: 未知, 校验在 61287 个扇区中的第 32000 个处停止 (52%)\n"},
  };
  for (const auto& c : kCases) {
    for (platform::TextLanguage language :
         {platform::TextLanguage::kEnglish, platform::TextLanguage::kSimplifiedChinese}) {
      SCOPED_TRACE(c.stop_at);
      Use(61440);
      request.type = FormatType::kLow;
      request.language = language;
      texts = FormatterTexts(language);
      // The UI is rebuilt for each case, so the stop flag, messages and counts from the last run
      // do not carry over.
      ui = RecordingUi();
      // on_hand sees the running count of stop checks and answers Yes from the chosen one onward.
      ui.on_hand = [this, &c](int handed) { ui.stop = handed >= c.stop_at; };
      EXPECT_EQ(Run(), RunOutcome::kStopped);
      const Shown* report = Message(FillIn(texts[FormatterText::kCapResults], {"E:"}));
      ASSERT_NE(report, nullptr);
      EXPECT_NE(report->text.find(language == platform::TextLanguage::kEnglish ? c.english : c.simplified),
                std::string::npos)
          << report->text;
    }
  }
}

TEST_F(FormatRunTest, SystemAreaThatDoesNotVerifyFailsThePass) {
  Use(61440);
  request.type = FormatType::kLow;
  // Sector 100 lies in the system area, so its verify fails. The check that opens equals closes
  // shows the volume is closed again on that failure path.
  volume->weak.insert(100);
  EXPECT_EQ(Run(), RunOutcome::kFailed);
  EXPECT_TRUE(WasShown("System area error!"));
  EXPECT_TRUE(WasShown("Format fail!"));
  EXPECT_EQ(volume->opens, volume->closes);
}

TEST(LowLevelPass, ChunksThePassesAndShowsProgress) {
  TestVolume volume(61440, 0xAB);
  Layout layout;
  ChooseLayout(61440 * 512, layout);
  FormatReport report;
  FormatterTexts texts;
  RecordingUi ui;
  std::vector<std::uint8_t> image;
  BuildSystemArea(layout, "", nullptr, image);
  ASSERT_EQ(LowLevelPass(volume, 153, 61287, image, PassMode::kErase, layout, report, texts, ui),
            PassOutcome::kDone);

  std::vector<formatter_test::Transfer> expected;
  // The 153-sector system area goes out as four 32-sector chunks plus 25 sectors (128 + 25 = 153).
  for (std::uint32_t i : {0u, 32u, 64u, 96u}) expected.push_back({true, i, 32});
  expected.push_back({true, 128, 25});
  for (std::uint32_t j = 0; j < 1915 * 32; j += 32) expected.push_back({true, 153 + j, 32});
  // 61287 data sectors are 1915 chunks of 32 (61280 sectors) with 7 left over. DataChunkSectors
  // gives 6 for that tail, so sector 61439 is never written.
  expected.push_back({true, 153 + 1915 * 32, 6});
  EXPECT_TRUE(volume.transfers == expected);
  // There is one stop check per data chunk, including the tail: 1915 + 1 = 1916.
  EXPECT_EQ(ui.handed, 1916);
  EXPECT_EQ(volume.opens, 1);
  EXPECT_EQ(volume.closes, 1);
  EXPECT_EQ(ui.current_texts.front(), "Write system area: 0(0%)");
  EXPECT_NE(std::find(ui.current_texts.begin(), ui.current_texts.end(),
                      "Write data area: 30745(50%)"),
            ui.current_texts.end());
  EXPECT_EQ(ui.current_texts.back(), "Read data area: End");
}

TEST(LowLevelPass, CoversEveryDataSectorWhenTheAreaIsWholeChunks) {
  // Full chunks are 32 sectors. A shorter tail yields one sector less than remains: 6 remaining
  // gives 5, and 1 remaining gives 0.
  EXPECT_EQ(DataChunkSectors(0, 64), 32u);
  EXPECT_EQ(DataChunkSectors(32, 64), 32u);
  EXPECT_EQ(DataChunkSectors(32, 70), 32u);
  EXPECT_EQ(DataChunkSectors(64, 70), 5u);
  EXPECT_EQ(DataChunkSectors(64, 65), 0u);
}

}  // namespace
}  // namespace formatter
