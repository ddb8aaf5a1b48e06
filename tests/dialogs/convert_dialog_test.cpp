/*
 * Drives the converter's main dialog, its about box and the application object through the
 * headless UI. The headless UI records message boxes, shell calls, timers and painted icons, and
 * lets a test pick files, type, click and answer modal dialogs in advance. Each test builds a
 * CConvertApp from a text table and a startup folder, then the dialog on that app, so texts are
 * set before Start. The last fixture runs whole conversions with the real decoder programs, with
 * the temporary folder redirected so their scratch files can be checked.
 */
#include "converter/dialogs/convert_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "converter/conversion.h"
#include "converter/converter_texts.h"
#include "converter/dialogs/about_dialog.h"
#include "converter/dialogs/convert_app.h"
#include "converter/dialogs/progress_dialogs.h"
#include "platform/file_ops.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/ui/headless/headless.h"
#include "tests/common/test_folder.h"
#include "tests/tools/wav_fixture.h"

namespace ui = platform::ui;

namespace {

using converter::CConvertAboutDlg;
using converter::CConvertDlg;
using converter::CMediaPlayer2;
using converter::CWaitProgressDlg;
namespace headless = ui::headless;

class ConvertDialogTest : public testing::Test {
 protected:
  // headless keeps its recorded calls and queued answers from one use to the next, so each test
  // starts from a reset.
  void SetUp() override {
    headless::Reset();
    // The startup folder is the test folder without its trailing separator; the dialog adds one
    // itself when it builds paths such as the help page.
    startup_ = folder_.path().substr(0, folder_.path().size() - 1);
  }

  // Starts the main dialog with the texts as the test has left them.
  CConvertDlg& Start() {
    // texts_ has to hold the wanted texts by this point; a loop that calls Start again builds a
    // new app and dialog.
    app_ = std::make_unique<converter::CConvertApp>(texts_, startup_);
    dialog_ = std::make_unique<CConvertDlg>(*app_);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  bool StartEnabled() { return dialog_->ItemEnabled(CConvertDlg::kStart); }

  TestFolder folder_;
  std::string startup_;
  converter::ConverterTexts texts_;
  std::unique_ptr<converter::CConvertApp> app_;
  std::unique_ptr<CConvertDlg> dialog_;
};

TEST_F(ConvertDialogTest, StartsWithTheTableTextsAndStartDisabled) {
  texts_[converter::ConverterText::kTitle] = "Title text";
  texts_[converter::ConverterText::kIdcBtnStart] = "Convert it";
  CConvertDlg& dialog = Start();
  EXPECT_EQ(dialog.Caption(), "Title text");
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kStart), "Convert it");
  // Texts the test leaves alone come from the default table, which is English here.
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kExit), "Exit");
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kOpen), "Open");
  EXPECT_FALSE(StartEnabled());
  // WAV output starts checked but hidden, and the total time is hidden too.
  EXPECT_TRUE(dialog.ItemChecked(CConvertDlg::kWavOutput));
  EXPECT_FALSE(dialog.ItemChecked(CConvertDlg::kMp3Output));
  EXPECT_FALSE(headless::IsVisible(dialog, CConvertDlg::kWavOutput));
  EXPECT_FALSE(headless::IsVisible(dialog, CConvertDlg::kTotalTime));
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
}

TEST_F(ConvertDialogTest, StartIsEnabledByTheTextAfterTheLastDot) {
  const struct {
    const char* typed;
    bool enabled;
  } kCases[] = {
      {"C:\\a\\x.REC", true},  {"x.act", true},  {"x.Rcd", true},        {"rec", true},
      {"C:\\a.b\\rec", false}, {"x.wav", false}, {"x.recording", false}, {"", false},
  };
  // Each case first types a path with a valid extension, so a disabled Start comes from the case
  // itself and not from the previous text. Only the text after the last dot counts, in any letter
  // case. "rec" with no dot counts as a whole, while "C:\a.b\rec" leaves "b\rec".
  CConvertDlg& dialog = Start();
  for (const auto& c : kCases) {
    headless::Type(dialog, CConvertDlg::kRecordingPath, "something.act");
    headless::Type(dialog, CConvertDlg::kRecordingPath, c.typed);
    EXPECT_EQ(StartEnabled(), c.enabled) << c.typed;
  }
}

TEST_F(ConvertDialogTest, OpenActsByTheChosenFilesExtension) {
  CConvertDlg& dialog = Start();
  const std::string recording = folder_.Path("A001.Rec");
  WriteFile(recording, std::string(1, '\x40'));
  headless::ChooseNextFile(recording);
  headless::Click(dialog, CConvertDlg::kOpen);
  // Filter pairs of description and pattern are separated by |, with the recording types first and
  // || at the end.
  EXPECT_EQ(headless::LastFileFilter(),
            "Record Files(*.act; *.rcd; *.rec)|*.act;*.rcd;*.rec|MP3 Files(*.mp3)|*.mp3|"
            "WAV Files(*.wav)|*.wav|All Files(*.*)|*.*||");
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kRecordingPath), recording);
  EXPECT_TRUE(StartEnabled());
  EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kStatus), "");  // the player is not given a recording

  // A WAV for listening plays as long as its own header says: 75 s of 8 kHz
  // stereo, not the 150 s that the decoders' 16000 bytes a second would give.
  WavFixture stereo;
  stereo.channels = 2;
  // 8000 frames a second, two samples a frame, 75 seconds.
  stereo.samples.assign(8000 * 2 * 75, 0);
  const std::vector<std::uint8_t> wav_bytes = MakeWav(stereo);
  const std::string wav = folder_.Path("talk.WAV");
  WriteFile(wav, std::string(wav_bytes.begin(), wav_bytes.end()));
  headless::ChooseNextFile(wav);
  headless::Click(dialog, CConvertDlg::kOpen);
  EXPECT_EQ(dialog.Caption(), wav);
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kRecordingPath), wav);
  EXPECT_FALSE(StartEnabled());
  // Durations print as h:mm:ss.
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kTotalTime), "0:01:15");
  EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kStatus), "talk.WAV");
  EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kPosition), "0:00:00 / 0:01:15");
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());

  // Another extension: a message with the error icon, nothing else changes.
  headless::ChooseNextFile(folder_.Path("notes.txt"));
  headless::Click(dialog, CConvertDlg::kOpen);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unsupport Format");
  EXPECT_EQ(boxes[0].caption, "Dider Uvorezu");
  EXPECT_EQ(boxes[0].icon, ui::MessageIcon::kError);
  // The path box keeps the WAV.
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kRecordingPath), wav);

  // Cancelled: nothing at all.
  headless::ChooseNextFile("");
  headless::Click(dialog, CConvertDlg::kOpen);
  EXPECT_EQ(dialog.Caption(), wav);
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
}

TEST_F(ConvertDialogTest, PlayerReportsAFailedLoadButNotAStaleErrorCode) {
  CConvertDlg& dialog = Start();
  const std::string wav = folder_.Path("here.wav");
  WriteFile(wav, std::string(44, '\0'));
  // A nonzero last-error code left over from before Open must not be taken for a failed load.
  platform::SetLastErrorCode(5);  // left over from something earlier
  headless::ChooseNextFile(wav);
  headless::Click(dialog, CConvertDlg::kOpen);
  // The readable file raises no message.
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());

  headless::ChooseNextFile(folder_.Path("gone.wav"));
  headless::Click(dialog, CConvertDlg::kOpen);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The expected code is whatever the platform reports for reading the missing file, so the test
  // holds on every platform.
  const std::uint32_t not_found =
      platform::IsReadableFile(folder_.Path("gone.wav")) ? 0 : platform::LastErrorCode();
  // The first box shows the code with no icon; the second shows the system's text for that code.
  EXPECT_EQ(boxes[0].text, "System Error Code :" + std::to_string(not_found));
  EXPECT_EQ(boxes[0].icon, ui::MessageIcon::kNone);
  EXPECT_EQ(boxes[1].text, platform::ErrorMessageText(not_found));
}

TEST_F(ConvertDialogTest, AboutMenuTextGetsAnAcceleratorUnlessItHasOne) {
  const struct {
    const char* about;
    const char* menu;
  } kCases[] = {{"&Info", "&Info"}, {"Info", "Info(&A)"}, {"About D&U", "About D&U"}};
  for (const auto& c : kCases) {
    headless::Reset();
    texts_[converter::ConverterText::kAbout] = c.about;
    CConvertDlg& dialog = Start();
    // Each case needs a reset and a new dialog, since the menu comes from the texts present at
    // Start.
    EXPECT_EQ(headless::SystemMenuTexts(dialog), std::vector<std::string>{c.menu});
  }
}

TEST_F(ConvertDialogTest, WindowIconComesFromTheIconFileOrTheFirstBrandOfTheTable) {
  const std::string icon_file = folder_.Path("mine.ico");
  // The file begins with the icon-file header, a reserved word of 0 and a type of 1, followed by
  // padding.
  WriteFile(icon_file, std::string("\0\0\1\0", 4) + std::string(60, '\0'));
  const std::string not_an_icon = folder_.Path("not.ico");
  WriteFile(not_an_icon, "text");
  const struct {
    std::string icon_file;
    std::string second_line;
    int resource;
  } kCases[] = {
      {"", "2003 QZR Vintara", 137},
      {"", "KALDOR Brimsey", 138},
      {"", "QZR", 136},
      {"", "KALDOR", 139},
      {"", "Copyright (C) 2003 qzr", 128},
      {not_an_icon, "QZR", 136},
      {folder_.path() + "none.ico", "", 128},
      {icon_file, "QZR", 0},
  };
  for (const auto& c : kCases) {
    headless::Reset();
    texts_[converter::ConverterText::kIconFile] = c.icon_file;
    texts_[converter::ConverterText::kAboutIdcStatic2] = c.second_line;
    CConvertDlg& dialog = Start();
    EXPECT_EQ(headless::IconResource(dialog), c.resource) << c.second_line << " " << c.icon_file;
    if (c.resource == 0) {
      EXPECT_EQ(headless::IconFile(dialog), icon_file);
    }
  }
}

TEST_F(ConvertDialogTest, EscapeDoesNothingAndEnterRunsStart) {
  CConvertDlg& dialog = Start();
  // Escape leaves the dialog open.
  headless::PressEscape(dialog);
  EXPECT_TRUE(dialog.IsOpen());
  // Enter on a path that cannot be read: Start selects the path, no message.
  headless::Type(dialog, CConvertDlg::kRecordingPath, folder_.path() + "missing.act");
  headless::PressEnter(dialog);
  EXPECT_TRUE(headless::HasSelectedFocus(dialog, CConvertDlg::kRecordingPath));
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
  EXPECT_TRUE(dialog.IsOpen());
}

TEST_F(ConvertDialogTest, ExitAndCloseLetGoOfThePlayerAndRemoveTheScratchMp3) {
  // Both the Exit button and the system Close command are tried.
  for (bool through_close : {false, true}) {
    headless::Reset();
    // tempMP3.mp3 in the startup folder is the scratch file the dialog removes on the way out; it
    // is written afresh for each case.
    const std::string scratch = folder_.Path("tempMP3.mp3");
    WriteFile(scratch, "x");
    const std::string wav = folder_.Path("held.wav");
    WriteFile(wav, std::string(44, '\0'));
    CConvertDlg& dialog = Start();
    headless::ChooseNextFile(wav);
    // A WAV is loaded first, so the player holds a file when the dialog ends.
    headless::Click(dialog, CConvertDlg::kOpen);
    if (through_close)
      headless::SystemCommand(dialog, ui::kSysCommandClose);
    else
      headless::Click(dialog, CConvertDlg::kExit);
    EXPECT_FALSE(platform::IsReadableFile(scratch)) << through_close;
    EXPECT_FALSE(dialog.IsOpen());
  }
}

TEST_F(ConvertDialogTest, AboutBoxTakesItsTextsFromTheTable) {
  texts_[converter::ConverterText::kAboutTitle] = "About title";
  texts_[converter::ConverterText::kAboutIdOk] = "Fine";
  texts_[converter::ConverterText::kAboutIdcStatic1] = "Version line";
  texts_[converter::ConverterText::kAboutIdcStatic2] = "Second line";
  CConvertDlg& dialog = Start();
  std::vector<std::string> seen;
  // The about box runs modally, so its texts are read in the handler that runs when it opens.
  // Enter then closes it before SystemCommand returns.
  headless::WhenModal(CConvertAboutDlg::kTemplate, [&](ui::Dialog& about) {
    seen = {about.Caption(), about.ItemText(ui::kIdOk), about.ItemText(CConvertAboutDlg::kVersionLine),
            about.ItemText(CConvertAboutDlg::kSecondLine)};
    headless::PressEnter(about);
  });
  headless::SystemCommand(dialog, CConvertDlg::kAboutCommand | 0x3);  // the low bits are the system's
  EXPECT_EQ(seen, (std::vector<std::string>{"About title", "Fine", "Version line", "Second line"}));
  // Closing the about box leaves the main dialog open.
  EXPECT_TRUE(dialog.IsOpen());
}

TEST_F(ConvertDialogTest, HelpOpensThePageOfTheLanguageWithTheViewer) {
  texts_[converter::ConverterText::kHelpFile] = "helpch.htm";
  CConvertDlg& dialog = Start();
  headless::Click(dialog, CConvertDlg::kHelp);
  std::vector<headless::ShellCall> calls = headless::TakeShellCalls();
  ASSERT_EQ(calls.size(), 1u);
  const char sep = platform::PathSeparator();
  // The viewer is hh.exe in the Windows folder. It is given the quoted full path of the table's
  // help page in the startup folder.
  EXPECT_EQ(calls[0].program, platform::WindowsFolder() + sep + "hh.exe");
  EXPECT_EQ(calls[0].parameters, "\"" + startup_ + sep + "helpch.htm\"");
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());

  // The next shell open fails with code 2, which is shown as the system's text for that code.
  headless::FailNextShellOpen(2);
  headless::Click(dialog, CConvertDlg::kHelp);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, platform::ErrorMessageText(2));
}

TEST_F(ConvertDialogTest, MinimisedDialogPaintsItsIconCentred) {
  CConvertDlg& dialog = Start();
  headless::Paint(dialog);
  // A dialog that is not minimised paints no icon.
  EXPECT_TRUE(headless::PaintedIcons(dialog).empty());
  headless::SetMinimized(dialog, true);
  headless::Paint(dialog);
  ui::Size client = dialog.ClientSize(), icon = dialog.IconSize();
  ASSERT_EQ(headless::PaintedIcons(dialog).size(), 1u);
  // Centring rounds up: a spare width of 5 gives x = 3.
  EXPECT_EQ(headless::PaintedIcons(dialog)[0].x, (client.cx - icon.cx + 1) / 2);
  EXPECT_EQ(headless::PaintedIcons(dialog)[0].y, (client.cy - icon.cy + 1) / 2);
}

TEST_F(ConvertDialogTest, PlayerButtonsWorkOnTheLoadedFile) {
  CConvertDlg& dialog = Start();
  headless::Click(dialog, CMediaPlayer2::kPlay);
  // With no file loaded, Play only shows a hint.
  EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kStatus), "Open a WAV or MP3 file to listen to it.");
  WavFixture two_seconds;
  // Two seconds of mono at 8 kHz.
  two_seconds.samples.assign(8000 * 2, 0);
  const std::vector<std::uint8_t> wav_bytes = MakeWav(two_seconds);
  const std::string wav = folder_.Path("song.wav");
  WriteFile(wav, std::string(wav_bytes.begin(), wav_bytes.end()));
  headless::ChooseNextFile(wav);
  headless::Click(dialog, CConvertDlg::kOpen);
  headless::Click(dialog, CMediaPlayer2::kPlay);
  // Playing starts the position timer.
  EXPECT_TRUE(headless::HasTimer(dialog, CMediaPlayer2::kTimer));
  headless::AdvanceTime(500);
  // Half a second in, the position still reads 0:00:00, since it shows whole seconds.
  EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kPosition), "0:00:00 / 0:00:02");
  headless::Click(dialog, CMediaPlayer2::kStop);
  // Stop kills the timer again.
  EXPECT_FALSE(headless::HasTimer(dialog, CMediaPlayer2::kTimer));
}

TEST(ConvertApp, WithoutAnAudioServiceTellsTheUserAndEnds) {
  headless::Reset();
  headless::SetAudioAvailable(false);
  converter::CConvertApp app(converter::ConverterTexts(), platform::TempFolder());
  // Run still returns 0, after one box with the table's text and the fixed caption.
  EXPECT_EQ(app.Run(), 0);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, converter::ConverterTexts()[converter::ConverterText::kAppNoMsdxm]);
  EXPECT_EQ(boxes[0].caption, "Dider Uvorezu");
}

TEST(ConvertApp, RunsTheMainDialogUntilExit) {
  headless::Reset();
  bool shown = false;
  // The handler clicks Exit, which ends the modal main dialog and lets Run return.
  headless::WhenModal(CConvertDlg::kTemplate, [&](ui::Dialog& dialog) {
    shown = true;
    headless::Click(dialog, CConvertDlg::kExit);
  });
  converter::CConvertApp app(converter::ConverterTexts(), platform::TempFolder());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
}

// Started on a file (a recording's open verb): the dialog opens it as Open
// would, and converts nothing before Start.
TEST(ConvertApp, OpensTheFileItWasStartedOn) {
  TestFolder folder;
  const std::string recording = folder.Path("A001.act");
  WriteFile(recording, std::string(1, '\x40'));
  const std::string wav = folder.Path("talk.wav");
  WavFixture fixture;
  fixture.samples.assign(8000 * 3, 0);
  const std::vector<std::uint8_t> wav_bytes = MakeWav(fixture);
  WriteFile(wav, std::string(wav_bytes.begin(), wav_bytes.end()));
  // A recording fills the path box and enables Start. A WAV goes to the player only. Another
  // extension leaves the box empty with one error message.
  const struct {
    std::string file;
    std::string in_box;
    bool start_enabled;
    std::string player;
    std::vector<std::string> boxes;
  } kCases[] = {
      {recording, recording, true, "", {}},
      {wav, wav, false, "talk.wav", {}},
      {folder.Path("notes.txt"), "", false, "", {"Unsupport Format"}},
  };
  for (const auto& c : kCases) {
    headless::Reset();
    headless::WhenModal(CConvertDlg::kTemplate, [&](ui::Dialog& dialog) {
      EXPECT_EQ(dialog.ItemText(CConvertDlg::kRecordingPath), c.in_box) << c.file;
      EXPECT_EQ(dialog.ItemEnabled(CConvertDlg::kStart), c.start_enabled) << c.file;
      EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kStatus), c.player) << c.file;
      headless::Click(dialog, CConvertDlg::kExit);
    });
    // The third argument is the file the app was started on.
    converter::CConvertApp app(converter::ConverterTexts(), folder.path(), c.file);
    EXPECT_EQ(app.Run(), 0);
    std::vector<std::string> texts;
    for (const headless::ShownMessageBox& box : headless::TakeMessageBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes) << c.file;
  }
  // Nothing converted: no output beside the recording.
  EXPECT_FALSE(platform::IsReadableFile(folder.Path("A001.wav")));
}

// The whole road with the real decoder programs beside the test: Start on a
// recording gives the WAV beside it, held by the player and named in the
// caption, with the wait box shown meanwhile and no scratch file left.
class WholeConversionTest : public ConvertDialogTest {
 protected:
  void SetUp() override {
    ConvertDialogTest::SetUp();
    // The conversion's fixed scratch names go to a folder of this test.
    const char* old = std::getenv(kTempVariable);
    // The previous value, or its absence, is kept so TearDown can restore or clear it.
    had_temp_ = old != nullptr;
    old_temp_ = old ? old : "";
    platform::CreateUniqueFolder(folder_.path(), "scratch-", &scratch_);
    SetTempVariable(scratch_);
    startup_ = platform::ProgramFolder();  // the programs beside the test
  }
  // Restores the variable, or removes it when it was unset before.
  void TearDown() override { SetTempVariable(had_temp_ ? old_temp_ : std::string()); }

  // Writes the recording and starts the dialog with its path typed in.
  CConvertDlg& StartOn(const std::string& recording, const std::string& content) {
    WriteFile(recording, content);
    CConvertDlg& dialog = Start();
    headless::Type(dialog, CConvertDlg::kRecordingPath, recording);
    return dialog;
  }
  // Reads a sample recording from the kit's sample folder.
  static std::string Sample(const std::string& name) { return ReadFile(std::string(KIT_SAMPLES_DIR) + "/" + name); }

#ifdef _WIN32
  // Windows takes the temporary folder from TMP, POSIX systems from TMPDIR.
  static constexpr const char* kTempVariable = "TMP";
  static void SetTempVariable(const std::string& value) { _putenv_s(kTempVariable, value.c_str()); }
#else
  static constexpr const char* kTempVariable = "TMPDIR";
  static void SetTempVariable(const std::string& value) {
    if (value.empty())
      unsetenv(kTempVariable);
    else
      setenv(kTempVariable, value.c_str(), 1);
  }
#endif

  std::string scratch_, old_temp_;
  bool had_temp_ = false;
};

TEST_F(WholeConversionTest, StartConvertsARecordingWithTheRealPrograms) {
  const std::string recording = folder_.Path("speech.rec");
  const std::string wav = folder_.Path("speech.wav");
  CConvertDlg& dialog = StartOn(recording, Sample("steady-voiced-4k4.rec"));
  ASSERT_TRUE(StartEnabled());
  // Enter runs Start, as the escape test shows.
  headless::PressEnter(dialog);

  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
  const std::string output = ReadFile(wav);
  ASSERT_GT(output.size(), 44u);
  EXPECT_EQ(output.substr(0, 4), "RIFF");
  // The expected size treats the first 512 bytes as holding no records and each further 512-byte
  // block as 23 records of 640 WAV bytes each. For example, a 2048-byte file gives 3 blocks, 69
  // records, and 44 + 44160 bytes.
  const std::size_t records = (ReadFile(recording).size() - 512) / 512 * 23;
  EXPECT_EQ(output.size(), 44 + 640 * records);
  EXPECT_EQ(dialog.Caption(), wav);
  // The total time is the data bytes at 16000 a second.
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kTotalTime),
            converter::FormatDuration((output.size() - 44) / 16000.0));
  EXPECT_EQ(dialog.ItemText(CMediaPlayer2::kStatus), "speech.wav");
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kRecordingPath), recording);
  // Start stays enabled, since the recording is still in the box.
  EXPECT_TRUE(StartEnabled());
  // The wait box's label log shows the decode step's text first.
  std::vector<std::string> labels = headless::TextLog(CWaitProgressDlg::kTemplate, CWaitProgressDlg::kLabel);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], "Converting bistream to WAV ...");
  // Neither scratch file of the decode step remains in the redirected temporary folder.
  EXPECT_FALSE(platform::IsReadableFile(scratch_ + "temp.sbs"));
  EXPECT_FALSE(platform::IsReadableFile(scratch_ + "temp.wav"));
}

// Without its wait box the pipeline still waits for the child's end, and
// takes its real exit status.
TEST_F(WholeConversionTest, AWaitBoxThatFailsToOpenStillWaitsForTheChild) {
  const std::string recording = folder_.Path("boxless.rec");
  const std::string wav = folder_.Path("boxless.wav");
  CConvertDlg& dialog = StartOn(recording, Sample("steady-voiced-4k4.rec"));
  // Only the next wait box fails to open; the conversion itself goes ahead.
  headless::FailNextCreate(CWaitProgressDlg::kTemplate);
  headless::Click(dialog, CConvertDlg::kStart);
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
  const std::size_t records = (ReadFile(recording).size() - 512) / 512 * 23;
  // The output has the same size as in the full run with its wait box.
  EXPECT_EQ(ReadFile(wav).size(), 44 + 640 * records);
  EXPECT_EQ(dialog.Caption(), wav);
}

TEST_F(WholeConversionTest, StartDuringAConversionIsIgnored) {
  const std::string recording = folder_.Path("twice.rec");
  CConvertDlg& dialog = StartOn(recording, Sample("speech-8k.rec"));
  int waits = 0;
  // The handler runs while the child runs and presses Enter on the main dialog. A second
  // conversion would open a second wait box and raise the count.
  headless::WhenModal(CWaitProgressDlg::kTemplate, [&](ui::Dialog&) {
    ++waits;
    headless::PressEnter(dialog);  // a message handed over while the child runs
  });
  headless::PressEnter(dialog);
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(headless::TakeMessageBoxes().empty());
  // The one conversion finishes and names the WAV beside the recording.
  EXPECT_EQ(dialog.Caption(), folder_.path() + "twice.wav");
}

TEST_F(WholeConversionTest, UnknownKindIsRefusedWithTheErrorIcon) {
  const std::string recording = folder_.Path("odd.act");
  // 600 bytes of 0x07 make a recording of a kind the converter does not handle.
  CConvertDlg& dialog = StartOn(recording, std::string(600, '\x07'));
  headless::Click(dialog, CConvertDlg::kStart);
  std::vector<headless::ShownMessageBox> boxes = headless::TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unsupport Format");
  EXPECT_EQ(boxes[0].icon, ui::MessageIcon::kError);
  // The refused path stays in the box.
  EXPECT_EQ(dialog.ItemText(CConvertDlg::kRecordingPath), recording);
}

}  // namespace
