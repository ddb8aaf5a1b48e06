// The formatter's program and main dialog on the headless backend, with disk
// image files standing for the removable drives.
#include "formatter/dialogs/format_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formatter/dialogs/about_dialog.h"
#include "formatter/dialogs/format_app.h"
#include "platform/system_info.h"
#include "platform/volume.h"
#include "platform/ui/headless/headless.h"
#include "platform/ui/message_box.h"
#include "tests/common/test_folder.h"

namespace ui = platform::ui;

namespace {

using formatter::CFormatDlg;
namespace headless = ui::headless;

// Image sizes are built from this unit. For example, 30 * kMiB is 31457280 bytes, the figure the
// Warning text names for a 30 MiB disk.
constexpr std::uint32_t kMiB = 1024 * 1024;

// Each test starts from a reset headless backend, a pinned language id and an empty temporary
// folder. That folder holds the disk images, fmt.ini and the sys folder.
class FormatDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    // Pins the language whose table texts the expectations below are written in. Tests that need
    // another language override it, and TearDown clears the override.
    platform::SimulateDefaultLanguageId(0x0409);
    // folder_.path() ends with a separator, as the concatenations with bare file names show.
    // Cutting its last character gives the folder without it, and that is the form handed to the
    // dialog as its own folder.
    folder_path_ = folder_.path().substr(0, folder_.path().size() - 1);
  }
  void TearDown() override {
    // The dialog is destroyed before the language override is cleared, so it never outlives the
    // settings the test gave it.
    dialog_.reset();
    platform::SimulateDefaultLanguageId(std::nullopt);
  }

  // A zero-filled image file of `bytes`, as a fresh disk is.
  std::string Image(const std::string& name, std::uint32_t bytes) {
    const std::string path = folder_.Path(name);
    WriteFile(path, "");
    // Growing an empty file with resize_file fills it with zero bytes. ExpectUntouched relies on
    // that.
    std::filesystem::resize_file(std::filesystem::u8path(path), bytes);
    return path;
  }

  // Still the zero-filled image of `bytes` that Image made.
  static void ExpectUntouched(const std::string& image, std::size_t bytes) {
    const std::string content = ReadFile(image);
    EXPECT_EQ(content.size(), bytes);
    // The content is checked in full, byte for byte. A single nonzero byte written anywhere on the
    // disk fails the check.
    EXPECT_EQ(content.find_first_not_of('\0'), std::string::npos);
  }

  void WriteIni(const std::string& content) { WriteFile(folder_.Path("fmt.ini"), content); }

  // Assigning dialog_ destroys any dialog from an earlier Start in the same test. Images are
  // enumerated before Create, so the list is filled when the dialog opens. Paths that do not exist
  // yet are passed but are not listed until the file appears.
  CFormatDlg& Start(const std::vector<std::string>& images) {
    dialog_ = std::make_unique<CFormatDlg>(platform::OsFamily::kWindowsNt, folder_path_, images);
    dialog_->EnumerateDrives();
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  // Takes the recorded message boxes, which empties the record, so each call sees only the boxes
  // shown since the last one.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const headless::ShownMessageBox& box : headless::TakeMessageBoxes()) captions.push_back(box.caption);
    return captions;
  }

  TestFolder folder_;
  std::string folder_path_;
  std::unique_ptr<CFormatDlg> dialog_;
};

TEST_F(FormatDialogTest, NoDriveAtStartAsksToRetryOrCancel) {
  const std::string image = folder_.path() + "late.img";
  bool dialog_opened = false;
  headless::WhenModal(CFormatDlg::kTemplate, [&](ui::Dialog& dialog) {
    dialog_opened = true;
    EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), std::vector<std::string>{"late.img"});
    headless::PressEscape(dialog);
  });

  // Cancel ends the program without a dialog.
  headless::AnswerNextMessageBox(ui::kIdCancel);
  // The image is not created yet, so the app finds no drive and shows the Retry/Cancel box before
  // any dialog.
  EXPECT_EQ(formatter::CFormatApp(folder_path_, {image}).Run(), 0);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Removable Disk Drive Not Find!");
  EXPECT_EQ(boxes[0].caption, "Format");
  EXPECT_EQ(boxes[0].buttons, ui::MessageButtons::kRetryCancel);
  EXPECT_EQ(boxes[0].icon, ui::MessageIcon::kWarning);
  EXPECT_FALSE(dialog_opened);

  // Retry finds the disk that arrived meanwhile and opens the dialog on it.
  headless::WhenMessageBox([&] { Image("late.img", 30 * kMiB); });
  headless::AnswerNextMessageBox(ui::kIdRetry);
  EXPECT_EQ(formatter::CFormatApp(folder_path_, {image}).Run(), 0);
  // The retry found the disk, so no second box appeared. The one box counted is the first
  // question.
  EXPECT_EQ(headless::TakeMessageBoxes().size(), 1u);
  EXPECT_TRUE(dialog_opened);
}

TEST_F(FormatDialogTest, StartsWithTheTemplateTextsAndTheFirstDrive) {
  WriteIni("[409]\nTitle=My formatter\nDlgItemStart=Go\n");
  // b.img is passed first. The list is sorted, so a.img, at 62 MiB, becomes entry 0 and its size
  // is the one shown.
  CFormatDlg& dialog = Start({Image("b.img", 30 * kMiB), Image("a.img", 62 * kMiB)});
  EXPECT_EQ(dialog.Caption(), "My formatter");
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kFormatNow), "Go");
  EXPECT_EQ(dialog.ItemText(ui::kIdOk), "Quit");
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kBootable), "Bootable");
  // The list is sorted; entry 0 is selected and shown.
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), (std::vector<std::string>{"a.img", "b.img"}));
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "62.00M");
  EXPECT_TRUE(dialog.ItemChecked(CFormatDlg::kTypeQuick));
  EXPECT_FALSE(dialog.ItemEnabled(CFormatDlg::kCurrentText));
  EXPECT_FALSE(headless::IsVisible(dialog, CFormatDlg::kFormatByCommand));
  EXPECT_TRUE(headless::HasFocus(dialog, CFormatDlg::kDriveList));
  EXPECT_EQ(headless::SystemMenuTexts(dialog), std::vector<std::string>{"About Format Tool"});
  EXPECT_TRUE(headless::SystemMenuItemGrayed(dialog, 4));
  // 128 is the icon the dialog shows when fmt.ini names no company. The brand test expects the
  // same id for a company text that matches no table entry as expected.
  EXPECT_EQ(headless::IconResource(dialog), 128);
}

TEST_F(FormatDialogTest, DriveSelectionShowsSizeTotalAndBootableByClass) {
  const struct {
    const char* name;
    std::uint32_t bytes;
    const char* size_text;
    const char* total_text;
    bool bootable;
  } kCases[] = {
      {"c0.img", 30 * kMiB, "30.00M", "Total Sectors:61440", false},
      {"c1.img", 31 * kMiB, "31.00M", "Total Sectors:63488", false},
      {"c2.img", 60669 * 512, "29.62M", "Total Sectors:60669", true},
      {"c3.img", 249921 * 512, "122.03M", "Total Sectors:249921", true},
      {"c4.img", 200 * kMiB, "200.00M", "Total Sectors:409600", true},
      {"c5.img", 1536 * kMiB, "1536.00M", "Total Sectors:3145728", false},
  };
  std::vector<std::string> images;
  for (const auto& c : kCases) images.push_back(Image(c.name, c.bytes));
  CFormatDlg& dialog = Start(images);
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) {
    SCOPED_TRACE(kCases[i].name);
    // A check left from the drive before must not survive a disabled box.
    dialog.SetItemChecked(CFormatDlg::kBootable, true);
    dialog.UpdateData(true);
    headless::SelectComboEntry(dialog, CFormatDlg::kDriveList, i);
    EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), kCases[i].size_text);
    EXPECT_EQ(dialog.ItemText(CFormatDlg::kTotalText), kCases[i].total_text);
    EXPECT_EQ(dialog.ItemText(CFormatDlg::kCurrentText), "Current:");
    EXPECT_EQ(dialog.ItemEnabled(CFormatDlg::kBootable), kCases[i].bootable);
    if (!kCases[i].bootable) {
      EXPECT_FALSE(dialog.ItemChecked(CFormatDlg::kBootable));
    }
  }
}

TEST_F(FormatDialogTest, FormatTypeButtonsSetTheFlags) {
  CFormatDlg& dialog = Start({Image("d.img", 30 * kMiB)});
  const struct {
    int button;
    bool quick, low_level, current_enabled;
  } kCases[] = {
      {CFormatDlg::kTypeLow, false, true, true},
      {CFormatDlg::kTypeFull, false, false, false},
      {CFormatDlg::kTypeQuick, true, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    headless::Click(dialog, c.button);
    EXPECT_EQ(dialog.quick(), c.quick);
    EXPECT_EQ(dialog.low_level(), c.low_level);
    EXPECT_EQ(dialog.ItemEnabled(CFormatDlg::kCurrentText), c.current_enabled);
    for (int id : {CFormatDlg::kTypeQuick, CFormatDlg::kTypeFull, CFormatDlg::kTypeLow})
      EXPECT_EQ(dialog.ItemChecked(id), id == c.button);
  }
}

TEST_F(FormatDialogTest, BrandWordsPickTheIconInTableOrder) {
  const struct {
    const char* company;
    int icon;
  } kCases[] = {
      {"QZR and Brimsey", 134}, {"QZR Vintara", 136}, {"by QZR", 135}, {"KALDOR", 137}, {"kaldor qzr", 128},
  };
  // Each case writes a new fmt.ini and starts a new dialog, so the icon is chosen from that case's
  // company text alone.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.company);
    WriteIni(std::string("[409]\nAboutCompany=") + c.company + "\n");
    CFormatDlg& dialog = Start({Image("d.img", 30 * kMiB)});
    EXPECT_EQ(headless::IconResource(dialog), c.icon);
  }
  // An icon file wins over the table; one that is no icon does not.
  const std::string icon = folder_.Path("own.ico");
  // The file starts with the four bytes the dialog accepts as an icon header, so it is shown by
  // path instead of any table icon.
  WriteFile(icon, std::string("\0\0\1\0", 4) + "rest");
  WriteIni("[409]\nAboutCompany=QZR\nIconFile=" + icon + "\n");
  EXPECT_EQ(headless::IconFile(Start({Image("d.img", 30 * kMiB)})), icon);
  // fmt.ini itself does not pass as an icon. The dialog falls back to the table and picks the id
  // that the company text QZR leads to.
  WriteIni("[409]\nAboutCompany=QZR\nIconFile=" + folder_.Path("fmt.ini") + "\n");
  EXPECT_EQ(headless::IconResource(Start({Image("d.img", 30 * kMiB)})), 135);
}

TEST_F(FormatDialogTest, SystemMenuAboutAndMinimising) {
  WriteIni("[409]\nAboutTool=Tool line\nAboutCompany=Company line\nAboutMenu=About it\n");
  CFormatDlg& dialog = Start({Image("d.img", 30 * kMiB)});
  bool shown = false;
  headless::WhenModal(formatter::CAboutDlg::kTemplate, [&](ui::Dialog& about) {
    shown = true;
    EXPECT_EQ(about.Caption(), "About it");
    EXPECT_EQ(about.ItemText(formatter::CAboutDlg::kToolLine), "Tool line");
    EXPECT_EQ(about.ItemText(formatter::CAboutDlg::kCompanyLine), "Company line");
    headless::PressEnter(about);
  });
  // The About command opens the About box modally. The WhenModal callback checks the three texts
  // read from fmt.ini and closes the box with Enter.
  headless::SystemCommand(dialog, CFormatDlg::kAboutCommand);
  EXPECT_TRUE(shown);

  headless::SetMinimized(dialog, true);
  // While minimized, system-menu items 2 and 3 are grayed, and painting draws the one icon.
  // Restoring the window ungrays both items.
  EXPECT_TRUE(headless::SystemMenuItemGrayed(dialog, 2));
  EXPECT_TRUE(headless::SystemMenuItemGrayed(dialog, 3));
  headless::Paint(dialog);
  ASSERT_EQ(headless::PaintedIcons(dialog).size(), 1u);
  headless::SetMinimized(dialog, false);
  EXPECT_FALSE(headless::SystemMenuItemGrayed(dialog, 2));
  EXPECT_FALSE(headless::SystemMenuItemGrayed(dialog, 3));
}

TEST_F(FormatDialogTest, ExitWhileIdleEndsTheDialog) {
  CFormatDlg& dialog = Start({Image("d.img", 30 * kMiB)});
  headless::Click(dialog, ui::kIdOk);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
}

TEST_F(FormatDialogTest, WholeRunsShowTheirBoxesInOrderAndFreeTheControls) {
  const std::string image = Image("disk.img", 30 * kMiB);
  CFormatDlg& dialog = Start({image});
  // The three runs format the same image one after another. Each run must leave the dialog in the
  // idle state that the next click needs.
  for (int type : {CFormatDlg::kTypeQuick, CFormatDlg::kTypeFull, CFormatDlg::kTypeLow}) {
    SCOPED_TRACE(type);
    headless::Click(dialog, type);
    headless::Type(dialog, CFormatDlg::kVolumeLabel, "music");
    headless::Click(dialog, CFormatDlg::kFormatNow);
    std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Warning - Removable Disk(disk.img)");
    // The question names the disk in full, below the table's text.
    EXPECT_EQ(boxes[0].text, "ALL DATA ON THIS DISK WILL BE LOST! ARE YOU SURE?(Y/N)\n\nDisk: " + image +
                                 ", 31457280 bytes (30.00 MiB)");
    EXPECT_EQ(boxes[0].buttons, ui::MessageButtons::kYesNo);
    EXPECT_EQ(boxes[0].icon, ui::MessageIcon::kInformation);
    EXPECT_EQ(boxes[1].caption, "Format Results - Removable Disk(disk.img)");
    // 31377408 bytes is the 15321 allocation units counted on the next line times 2048 bytes each.
    EXPECT_EQ(boxes[1].text.rfind("total disk space: 31377408 bytes\n", 0), 0u) << boxes[1].text;
    EXPECT_NE(boxes[1].text.find("total allocation units: 15321\n"), std::string::npos);
    EXPECT_EQ(boxes[1].icon, ui::MessageIcon::kNone);

    // A run disables these controls while it works. After the report all of them are enabled
    // again, with the focus back on the drive list.
    for (int id : std::vector<int>{CFormatDlg::kFormatNow, CFormatDlg::kDriveList, CFormatDlg::kVolumeLabel,
                                   CFormatDlg::kTypeQuick, CFormatDlg::kTypeFull, CFormatDlg::kTypeLow, ui::kIdOk})
      EXPECT_TRUE(dialog.ItemEnabled(id)) << id;
    EXPECT_FALSE(dialog.ItemEnabled(CFormatDlg::kBootable));  // class 0, as before the run
    EXPECT_EQ(dialog.ItemText(ui::kIdOk), "Quit");
    EXPECT_EQ(dialog.ItemText(CFormatDlg::kCurrentText), "Current:");
    EXPECT_TRUE(headless::HasFocus(dialog, CFormatDlg::kDriveList));
    EXPECT_FALSE(headless::WaitCursorShown());
    EXPECT_FALSE(dialog.busy());
  }
  // The label went onto the disk: the drive's update reads it back.
  headless::Type(dialog, CFormatDlg::kVolumeLabel, "");
  headless::SelectComboEntry(dialog, CFormatDlg::kDriveList, 0);
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kVolumeLabel), "MUSIC");
  // The low-level run showed its progress in the current text.
  std::vector<std::string> progress = headless::TextLog(CFormatDlg::kTemplate, CFormatDlg::kCurrentText);
  EXPECT_NE(std::find(progress.begin(), progress.end(), "Read data area: End"), progress.end());
}

TEST_F(FormatDialogTest, NoAtTheWarningLeavesDiskAndControlsAlone) {
  const std::string image = Image("disk.img", 30 * kMiB);
  CFormatDlg& dialog = Start({image});
  // No at the Warning stops the run before anything is written. The image stays all zeros, and
  // Start stays enabled.
  headless::AnswerNextMessageBox(ui::kIdNo);
  headless::Click(dialog, CFormatDlg::kFormatNow);
  EXPECT_EQ(Captions(), std::vector<std::string>{"Warning - Removable Disk(disk.img)"});
  ExpectUntouched(image, 30 * kMiB);
  EXPECT_TRUE(dialog.ItemEnabled(CFormatDlg::kFormatNow));
}

TEST_F(FormatDialogTest, BootableRunCopiesTheSysFolder) {
  // The sys folder sits beside fmt.ini in the dialog's folder. A bootable run copies its files
  // onto the disk.
  std::filesystem::create_directory(std::filesystem::u8path(folder_.path() + "sys"));
  WriteFile(folder_.path() + "sys/io.sys", "system");
  CFormatDlg& dialog = Start({Image("boot.img", 60669 * 512)});
  headless::Click(dialog, CFormatDlg::kBootable);
  headless::Click(dialog, CFormatDlg::kFormatNow);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // What the file takes on the disk: one cluster of 2048 bytes, counted out
  // of the free space in every language.
  EXPECT_NE(boxes[1].text.find("system files use: 2048 bytes\n"), std::string::npos) << boxes[1].text;
  EXPECT_NE(boxes[1].text.find("available on disk: 30982144 bytes\n"), std::string::npos) << boxes[1].text;
  // Making... was shown during the run. The status text is blank again once the run ends.
  std::vector<std::string> status = headless::TextLog(CFormatDlg::kTemplate, CFormatDlg::kStatusText);
  EXPECT_NE(std::find(status.begin(), status.end(), "Making..."), status.end());
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kStatusText), "");
  // A bootable drive keeps both the box enabled and the user's tick after the run.
  EXPECT_TRUE(dialog.ItemEnabled(CFormatDlg::kBootable));
  EXPECT_TRUE(dialog.ItemChecked(CFormatDlg::kBootable));
}

TEST_F(FormatDialogTest, RefusesBeforeAskingWhatCannotWork) {
  const std::string image = Image("busy.img", 60669 * 512);
  CFormatDlg& dialog = Start({image});
  // Bootable without a sys folder.
  headless::Click(dialog, CFormatDlg::kBootable);
  headless::Click(dialog, CFormatDlg::kFormatNow);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Sorry!");
  EXPECT_NE(boxes[0].text.find("sys"), std::string::npos) << boxes[0].text;
  // A disk another format holds.
  headless::Click(dialog, CFormatDlg::kBootable);
  std::unique_ptr<platform::FormatReservation> other;
  // The test holds the reservation a running format would hold. The dialog's own attempt then
  // fails with the in-use reason. Resetting the reservation releases it before the size checks.
  ASSERT_EQ(platform::ReserveForFormat(image, other), platform::ReserveResult::kReserved);
  headless::Click(dialog, CFormatDlg::kFormatNow);
  boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The table's text, then the reason, naming the disk.
  EXPECT_EQ(boxes[0].text, "Lock volume error!\n" + image + ": the disk is in use by another format");
  EXPECT_EQ(boxes[0].caption, "Sorry!");
  other.reset();
  ExpectUntouched(image, 60669 * 512);

  // A disk gone since it was listed, or cut to one sector.
  const std::string table = "Unsupported type!\n" + image;
  const struct {
    // A bytes value of 0 stands for a removed image. For that case only the disk's name is checked
    // in the text.
    std::uintmax_t bytes;  // 0: removed
    std::string text;
  } kSizes[] = {{512, table + ": the disk is 512 bytes, too small; the smallest size the formatter supports is 2076 KiB"},
                {0, ""}};
  for (const auto& c : kSizes) {
    // The image is changed after it was listed. The refusal comes from checks made when Start is
    // pressed, not from the sizes seen at enumeration.
    if (c.bytes == 0)
      std::filesystem::remove(std::filesystem::u8path(image));
    else
      std::filesystem::resize_file(std::filesystem::u8path(image), c.bytes);
    headless::Click(dialog, CFormatDlg::kFormatNow);
    boxes = headless::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(image), std::string::npos) << boxes[0].text;
    if (c.bytes != 0) {
      EXPECT_EQ(boxes[0].text, c.text);
    }
  }
}

// Under Chinese the captions of the boxes are Chinese too.
TEST_F(FormatDialogTest, CaptionsComeInTheSystemsLanguage) {
  platform::SimulateDefaultLanguageId(0x0804);
  CFormatDlg& dialog = Start({Image("disk.img", 30 * kMiB)});
  headless::Click(dialog, CFormatDlg::kFormatNow);
  // Both boxes of a normal run, the Warning and the report, take their captions from the language
  // table. The drive name stays as it is.
  EXPECT_EQ(Captions(), (std::vector<std::string>{"警告 - 可移动磁盘(disk.img)", "格式化结果 - 可移动磁盘(disk.img)"}));
}

// Stop during a low-level run: Exit and Escape ask; No goes on, Yes stops.
TEST_F(FormatDialogTest, ExitAndEscapeDuringALowLevelRunAskFirst) {
  const struct {
    bool escape;
    int answer;
    bool stopped;
  } kCases[] = {{false, ui::kIdNo, false}, {false, ui::kIdYes, true}, {true, ui::kIdYes, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.escape ? "Escape" : "Exit");
    CFormatDlg& dialog = Start({Image("low.img", 8 * kMiB)});
    headless::Click(dialog, CFormatDlg::kTypeLow);
    bool stop_offered = false;
    // QueueMessage runs this callback during the run's message handling, while the format is still
    // going. So it sees the OK button turned into an enabled, focused Stop button with Start
    // disabled. It then answers the stop question in advance and asks to stop.
    headless::QueueMessage([&] {
      stop_offered = dialog.ItemEnabled(ui::kIdOk) && dialog.ItemText(ui::kIdOk) == "Stop" &&
                     !dialog.ItemEnabled(CFormatDlg::kFormatNow) && headless::HasFocus(dialog, ui::kIdOk);
      headless::AnswerNextMessageBox(c.answer);
      if (c.escape)
        headless::PressEscape(dialog);
      else
        headless::Click(dialog, ui::kIdOk);
    });
    headless::Click(dialog, CFormatDlg::kFormatNow);
    EXPECT_TRUE(stop_offered);
    std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
    // The three boxes are the Warning, the stop question and the run's report.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "Are you sure?(Y/N)");
    EXPECT_EQ(boxes[1].caption, "Format");
    EXPECT_EQ(boxes[1].buttons, ui::MessageButtons::kYesNo);
    EXPECT_EQ(boxes[1].icon, ui::MessageIcon::kQuestion);
    // Stopped or not, the run ends with its report and no failure message.
    EXPECT_EQ(boxes[2].caption, "Format Results - Removable Disk(low.img)");
    // A stopped run has no bad-sector figure for sectors it never verified.
    EXPECT_EQ(boxes[2].text.find("bad sectors: not known, the run was stopped before the verify") !=
                  std::string::npos,
              c.stopped)
        << boxes[2].text;
    std::vector<std::string> progress = headless::TextLog(CFormatDlg::kTemplate, CFormatDlg::kCurrentText);
    // The end of the data-area read is reached only by a run that was not stopped.
    EXPECT_EQ(std::find(progress.begin(), progress.end(), "Read data area: End") != progress.end(), !c.stopped);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.ItemText(ui::kIdOk), "Quit");
    // Clears recorded boxes, text logs and handlers, so the next case starts clean. Start also
    // replaces the dialog.
    headless::Reset();
  }
}

TEST_F(FormatDialogTest, DeviceChangesRefreshTheList) {
  const std::string image = Image("only.img", 30 * kMiB);
  CFormatDlg& dialog = Start({image, folder_.path() + "new.img"});

  // Other events change nothing.
  headless::SendDeviceChange(dialog, 0x0007);
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), std::vector<std::string>{"only.img"});

  // Removing the only drive leaves the blank placeholder.
  std::filesystem::remove(std::filesystem::u8path(image));
  headless::SendDeviceChange(dialog, CFormatDlg::kDeviceRemoveComplete);
  // With no drive left, the list holds one blank entry and keeps entry 0 selected. Start, the list
  // and the label are disabled, and the size reads 0.00M.
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), std::vector<std::string>{" "});
  EXPECT_EQ(dialog.ComboSelection(CFormatDlg::kDriveList), 0);
  for (int id : {CFormatDlg::kFormatNow, CFormatDlg::kDriveList, CFormatDlg::kVolumeLabel})
    EXPECT_FALSE(dialog.ItemEnabled(id)) << id;
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "0.00M");
  EXPECT_FALSE(dialog.ItemChecked(CFormatDlg::kBootable));

  // A drive that arrives replaces it and is shown.
  Image("new.img", 60669 * 512);
  headless::SendDeviceChange(dialog, CFormatDlg::kDeviceArrival);
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), std::vector<std::string>{"new.img"});
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "29.62M");
  EXPECT_TRUE(dialog.ItemEnabled(CFormatDlg::kFormatNow));
  EXPECT_TRUE(dialog.ItemEnabled(CFormatDlg::kBootable));

  // With two disks and the second chosen, a refresh that adds none keeps
  // it chosen and shows its own details, so Start formats what is shown.
  Image("only.img", 62 * kMiB);
  headless::SendDeviceChange(dialog, CFormatDlg::kDeviceArrival);
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList),
            (std::vector<std::string>{"new.img", "only.img"}));
  headless::SelectComboEntry(dialog, CFormatDlg::kDriveList, 1);
  // Both event kinds rebuild the list. The chosen name is found again, so the selection, size,
  // sector count and Bootable state all stay those of only.img.
  for (std::uintptr_t event : {CFormatDlg::kDeviceArrival, CFormatDlg::kDeviceRemoveComplete}) {
    headless::SendDeviceChange(dialog, event);
    EXPECT_EQ(dialog.ComboSelection(CFormatDlg::kDriveList), 1) << event;
    EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "62.00M") << event;
    EXPECT_EQ(dialog.ItemText(CFormatDlg::kTotalText), "Total Sectors:126976") << event;
    EXPECT_FALSE(dialog.ItemEnabled(CFormatDlg::kBootable)) << event;
  }
  headless::Click(dialog, CFormatDlg::kFormatNow);
  EXPECT_EQ(Captions().back(), "Format Results - Removable Disk(only.img)");

  // The chosen disk gone, entry 0 is shown, with its own details.
  headless::Type(dialog, CFormatDlg::kVolumeLabel, "STALE");
  std::filesystem::remove(std::filesystem::u8path(image));
  headless::SendDeviceChange(dialog, CFormatDlg::kDeviceRemoveComplete);
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), std::vector<std::string>{"new.img"});
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "29.62M");
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kVolumeLabel), "");
  EXPECT_TRUE(dialog.ItemEnabled(CFormatDlg::kBootable));
}

TEST_F(FormatDialogTest, DeviceChangeDuringARunWaitsForItsEnd) {
  const std::string image = Image("run.img", 8 * kMiB);
  const std::string later = folder_.path() + "a-later.img";
  CFormatDlg& dialog = Start({image, later});
  headless::Click(dialog, CFormatDlg::kTypeLow);
  int changes = 0;
  // The callback runs during the run. It creates a new image and sends two arrivals. The list
  // still has its one entry, because the refresh waits for the run's end.
  headless::QueueMessage([&] {
    Image("a-later.img", 62 * kMiB);
    headless::SendDeviceChange(dialog, CFormatDlg::kDeviceArrival);
    headless::SendDeviceChange(dialog, CFormatDlg::kDeviceArrival);
    changes = static_cast<int>(headless::ComboEntries(dialog, CFormatDlg::kDriveList).size());
  });
  headless::Click(dialog, CFormatDlg::kFormatNow);
  EXPECT_EQ(changes, 1);  // unchanged while the run worked
  // After the run one refresh happens. a-later.img sorts first, so run.img, the disk just
  // formatted, is entry 1 and stays chosen.
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList),
            (std::vector<std::string>{"a-later.img", "run.img"}));
  // The formatted disk stays chosen.
  EXPECT_EQ(dialog.ComboSelection(CFormatDlg::kDriveList), 1);
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "8.00M");
  // The report named the drive the run formatted.
  EXPECT_EQ(Captions().back(), "Format Results - Removable Disk(run.img)");
  EXPECT_TRUE(dialog.ItemEnabled(CFormatDlg::kFormatNow));
}

// Bootable's tick is the box's: choosing another drive that may boot keeps
// it, and a tick taken away stays away.
TEST_F(FormatDialogTest, BootableTickStaysAsTheUserLeftItAcrossDrives) {
  std::filesystem::create_directory(std::filesystem::u8path(folder_.path() + "sys"));
  WriteFile(folder_.path() + "sys/io.sys", "system");
  CFormatDlg& dialog = Start({Image("c2.img", 60669 * 512), Image("c3.img", 249921 * 512),
                              Image("c4.img", 8 * kMiB)});
  headless::Click(dialog, CFormatDlg::kBootable);
  // Entries are c2, c3 and c4 in sorted order. All three sizes enable Bootable, so the tick set on
  // c2 survives each switch.
  for (int entry : {1, 2, 0}) {
    headless::SelectComboEntry(dialog, CFormatDlg::kDriveList, entry);
    EXPECT_TRUE(dialog.ItemChecked(CFormatDlg::kBootable)) << entry;
  }
  // After a bootable run, untick it and choose another drive.
  headless::Click(dialog, CFormatDlg::kFormatNow);
  // The report names c2.img. That shows the run used the drive shown after the last switch back to
  // entry 0.
  ASSERT_EQ(Captions().back(), "Format Results - Removable Disk(c2.img)");
  // The click takes the tick away. It stays away on drives where the box is enabled.
  headless::Click(dialog, CFormatDlg::kBootable);
  for (int entry : {1, 2}) {
    headless::SelectComboEntry(dialog, CFormatDlg::kDriveList, entry);
    EXPECT_FALSE(dialog.ItemChecked(CFormatDlg::kBootable)) << entry;
  }
}

// The drive confirmed at the Warning is formatted with its own layout, even
// when another disk arrives while the question is open.
TEST_F(FormatDialogTest, ADiskArrivingDuringTheWarningChangesNothingOfTheRun) {
  const std::string image = Image("z.img", 30 * kMiB);
  CFormatDlg& dialog = Start({image, folder_.path() + "a.img"});
  // The arrival comes while the Warning is open. The run still formats z.img with the layout
  // chosen for it.
  headless::WhenMessageBox([&] {
    Image("a.img", 60669 * 512);
    headless::SendDeviceChange(dialog, CFormatDlg::kDeviceArrival);
  });
  headless::Click(dialog, CFormatDlg::kFormatNow);
  const std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, "Format Results - Removable Disk(z.img)");
  EXPECT_EQ(boxes[1].text.rfind("total disk space: 31377408 bytes\n", 0), 0u) << boxes[1].text;
  // The 30 MiB layout: 61440 sectors, FATs of 60 sectors, no hidden sectors.
  const std::string boot = ReadFile(image).substr(0, 512);
  // Reads the 16-bit little-endian sector count at 0x13. 31457280 / 512 gives 61440, the figure
  // the comment above names.
  EXPECT_EQ(static_cast<unsigned char>(boot[0x13]) | static_cast<unsigned char>(boot[0x14]) << 8, 61440);
  EXPECT_EQ(static_cast<unsigned char>(boot[0x16]), 60);
  EXPECT_EQ(boot.substr(0x1C, 4), std::string(4, '\0'));
  // The arrival is handled after the run; z.img stays chosen.
  EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), (std::vector<std::string>{"a.img", "z.img"}));
  EXPECT_EQ(dialog.ComboSelection(CFormatDlg::kDriveList), 1);
  EXPECT_EQ(dialog.ItemText(CFormatDlg::kSizeText), "30.00M");
}

// After a refresh that a run kept waiting, Bootable follows the size class
// of the drive shown, not of the drive formatted (gone meanwhile).
TEST_F(FormatDialogTest, BootableAfterADeferredRefreshFollowsTheDriveShown) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows removes no image that a run holds open, so the formatted disk cannot go meanwhile";
#endif
  const struct {
    std::uint32_t formatted, arriving;
    bool enabled;
  } kCases[] = {{8 * kMiB, 30 * kMiB, false}, {30 * kMiB, 60669 * 512, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.enabled);
    headless::Reset();
    CFormatDlg& dialog = Start({Image("run.img", c.formatted), folder_.path() + "a.img"});
    EXPECT_EQ(dialog.ItemEnabled(CFormatDlg::kBootable), !c.enabled);
    headless::Click(dialog, CFormatDlg::kTypeLow);
    headless::QueueMessage([&] {
      Image("a.img", c.arriving);
      // run.img is removed during the run, so the refresh lists a.img alone and shows it.
      std::filesystem::remove(std::filesystem::u8path(folder_.path() + "run.img"));
      headless::SendDeviceChange(dialog, CFormatDlg::kDeviceArrival);
    });
    headless::Click(dialog, CFormatDlg::kFormatNow);
    EXPECT_EQ(headless::ComboEntries(dialog, CFormatDlg::kDriveList), std::vector<std::string>{"a.img"});
    EXPECT_EQ(dialog.ItemEnabled(CFormatDlg::kBootable), c.enabled);
    // Removing a.img lets the next case begin with that path absent, as Start expects.
    std::filesystem::remove(std::filesystem::u8path(folder_.path() + "a.img"));
  }
}

// The refusals of a sys folder come in the user's language.
TEST_F(FormatDialogTest, SysFolderRefusalInTheSystemsLanguage) {
  const struct {
    std::uint16_t language;
    const char* text;
    const char* caption;
  } kCases[] = {
      {0x0409, "/sys: no such folder; it holds the system files", "Sorry!"},
      {0x0804, "/sys: 找不到此文件夹; 系统文件应放在其中", "抱歉!"},
      {0x0C04, "/sys: 找不到此資料夾; 系統檔案應放在其中", "抱歉!"},
  };
  const std::string image = Image("boot.img", 60669 * 512);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.language);
    platform::SimulateDefaultLanguageId(c.language);
    CFormatDlg& dialog = Start({image});
    headless::Click(dialog, CFormatDlg::kBootable);
    headless::Click(dialog, CFormatDlg::kFormatNow);
    const std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, c.caption);
    // Builds the expected text as the dialog's folder followed by the table text. It then replaces
    // the '/' just after the folder with the platform separator. On Windows, "C:\t" plus "/sys:
    // ..." becomes "C:\t\sys: ...".
    std::string expected = folder_path_ + c.text;
    expected[folder_path_.size()] = platform::PathSeparator();
    EXPECT_EQ(boxes[0].text, expected);
  }
  // None of the three refusals wrote to the disk.
  ExpectUntouched(image, 60669 * 512);
}

// A second Enter that bounces onto the Warning answers No: its default.
TEST_F(FormatDialogTest, EnterAtTheWarningAnswersNo) {
  const std::string image = Image("disk.img", 30 * kMiB);
  CFormatDlg& dialog = Start({image});
  // The queued Enter lands on the Warning that the dialog's own Enter opens. It picks the box's
  // default button, which is No, so nothing is written.
  headless::PressEnterAtNextMessageBox();
  headless::PressEnter(dialog);
  const std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Warning - Removable Disk(disk.img)");
  EXPECT_EQ(boxes[0].buttons, ui::MessageButtons::kYesNo);
  EXPECT_EQ(boxes[0].default_button, ui::kIdNo);
  ExpectUntouched(image, 30 * kMiB);
}

// A whole disk whose first sector holds a partition table is refused by name.
TEST_F(FormatDialogTest, RefusesADiskThatHoldsAPartitionTable) {
  std::string mbr(512, '\0');
  // Fills the first partition entry, which starts at 0x1BE, and puts the 0x55 0xAA signature in
  // the last two bytes of the sector. Growing the file afterwards keeps that first sector as
  // written.
  mbr[0x1BE + 4] = 0x06;
  mbr[0x1BE + 8] = 63;
  mbr[0x1BE + 12] = 100;
  mbr[510] = 0x55;
  mbr[511] = static_cast<char>(0xAA);
  const std::string image = folder_.Path("table.img");
  WriteFile(image, mbr);
  std::filesystem::resize_file(std::filesystem::u8path(image), 30 * kMiB);
  CFormatDlg& dialog = Start({image});
  headless::Click(dialog, CFormatDlg::kFormatNow);
  const std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, image + ": holds a partition table (MBR); format one of its partitions instead");
  // The refusal comes before any write, so the partition table stays exactly as written.
  EXPECT_EQ(ReadFile(image).substr(0, 512), mbr);
}

}  // namespace
