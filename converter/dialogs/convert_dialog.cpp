/*
 * Drives the converter's main window. The constructor maps each button, the path box's edit
 * notice, the system menu, painting and the timer to handlers, and OnInitDialog puts the table's
 * texts on the controls, makes the player and opens any start file. OpenFile sends WAV and MP3
 * files to the player and recordings into the path box, and the box's edit notices keep Start
 * enabled only for recording extensions. OnStart builds a Converter with this dialog as its user
 * interface, so the converter's messages, extraction box, child waits and player file come back
 * through the ConversionUi methods at the end.
 */
#include "converter/dialogs/convert_dialog.h"

#include "converter/conversion.h"
#include "converter/dialogs/about_dialog.h"
#include "converter/dialogs/convert_app.h"
#include "converter/dialogs/dialog_rules.h"
#include "converter/dialogs/resource_ids.h"
#include "converter/recording_search.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_icon.h"

namespace ui = platform::ui;

namespace converter {

namespace {

// Icon ids in the same order as BrandIconId's table, with the default icon last.
const ui::BrandIcons kBrandIcons = {IDI_BRAND_BRIMSEY, IDI_BRAND_VINTARA, IDI_BRAND_QZR, IDI_BRAND_KALDOR,
                                     IDI_VOXCONV};

const ui::ControlKind kButton = ui::ControlKind::kPushButton;
const unsigned kHidden = ui::kControlHidden;

// The player takes the place of control 1044 with a frame of its own
// controls: the file's name, Play, Pause, Stop and the position.
const ui::DialogTemplate kConvertLayout = {
    CConvertDlg::kTemplate,
    ui::kDialogCaption | ui::kDialogSystemMenu | ui::kDialogModalFrame | ui::kDialogVisible,
    "Dider Uvorezu",
    223,
    122,
    "MS Sans Serif",
    8,
    {
        {CMediaPlayer2::kFrame, ui::ControlKind::kGroupBox, "", 17, 9, 188, 44},
        {CMediaPlayer2::kStatus, ui::ControlKind::kStatic, "", 24, 20, 174, 8},
        {CMediaPlayer2::kPlay, kButton, "Play", 24, 33, 36, 14},
        {CMediaPlayer2::kPause, kButton, "Pause", 63, 33, 36, 14},
        {CMediaPlayer2::kStop, kButton, "Stop", 102, 33, 36, 14},
        {CMediaPlayer2::kPosition, ui::ControlKind::kStatic, "", 140, 36, 60, 8, ui::kControlRightAligned},
        {CConvertDlg::kOpen, kButton, "Open", 16, 63, 40, 14},
        {CConvertDlg::kRecordingPath, ui::ControlKind::kEdit, "", 59, 63, 145, 14, ui::kControlAutoHScroll},
        {CConvertDlg::kStart, ui::ControlKind::kDefaultPushButton, "Start", 17, 95, 49, 14},
        {CConvertDlg::kHelp, kButton, "Help", 86, 95, 49, 14},
        {CConvertDlg::kExit, kButton, "Exit", 155, 95, 49, 14},
        {CConvertDlg::kWavOutput, ui::ControlKind::kCheckBox, "Output .wav file", 24, 128, 80, 10, kHidden},
        {CConvertDlg::kMp3Output, ui::ControlKind::kCheckBox, "Output .mp3 file", 110, 128, 80, 10, kHidden},
        {CConvertDlg::kOutputOptions, ui::ControlKind::kGroupBox, "Output Options", 17, 118, 188, 26,
         kHidden},
        {ui::kIdOk, kButton, "OK", 17, 150, 49, 14, kHidden},
        {ui::kIdCancel, kButton, "Cancel", 86, 150, 49, 14, kHidden},
        {CConvertDlg::kTotalTime, ui::ControlKind::kStatic, "TotalTime", 140, 84, 64, 8,
         kHidden | ui::kControlRightAligned},
    }};

// Pairs of label and pattern separated by '|', the list closed by an empty pair.
const char kOpenFilter[] =
    "Record Files(*.act; *.rcd; *.rec)|*.act;*.rcd;*.rec|MP3 Files(*.mp3)|*.mp3|WAV Files(*.wav)|*.wav|"
    "All Files(*.*)|*.*||";
// Limits both the path box and the path that Start takes, which is cut to 260 characters.
const int kPathCharacters = 260;

}  // namespace

// Both output checkboxes share one handler, because each of them only reruns the Start rule.
CConvertDlg::CConvertDlg(const CConvertApp& app) : ui::Dialog(kConvertLayout, nullptr), app_(app) {
  MapCommand(kOpen, &CConvertDlg::OnOpen);
  MapCommand(kStart, &CConvertDlg::OnStart);
  MapCommand(kHelp, &CConvertDlg::OnHelp);
  MapCommand(kExit, &CConvertDlg::OnExit);
  MapCommand(kRecordingPath, &CConvertDlg::OnChangeRecordingPath, ui::Notification::kEditChange);
  MapCommand(kWavOutput, &CConvertDlg::OnOutputOption);
  MapCommand(kMp3Output, &CConvertDlg::OnOutputOption);
  MapCommand(CMediaPlayer2::kPlay, &CConvertDlg::OnPlay);
  MapCommand(CMediaPlayer2::kPause, &CConvertDlg::OnPause);
  MapCommand(CMediaPlayer2::kStop, &CConvertDlg::OnStopPlaying);
  MapSysCommand(&CConvertDlg::OnSysCommand);
  MapMessage(ui::Message::kPaint, &CConvertDlg::OnPaint);
  MapMessage(ui::Message::kTimer, &CConvertDlg::OnTimer);
}

// Reads the controls into the members for UpdateData(true) and writes the members into the
// controls for UpdateData(false).
void CConvertDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Bind(kStart, start_button_);
  exchange.Check(kMp3Output, mp3_output_);
  exchange.Check(kWavOutput, wav_output_);
  // The total time goes into a hidden label, so a loaded file's length is kept but is not shown.
  exchange.Text(kTotalTime, time_text_);
  // The path last: putting it in runs the Start rule, which reads the others.
  exchange.Text(kRecordingPath, recording_path_);
  exchange.TextLimit(kRecordingPath, kPathCharacters);
}

bool CConvertDlg::OnInitDialog() {
  texts_ = app_.texts();
  // Start stays disabled until the path box holds a recording's name.
  start_button_.Enable(false);
  AppendSystemMenuCommand(kAboutCommand, AboutMenuText(texts_[ConverterText::kAbout]));
  SetCaption(texts_[ConverterText::kTitle]);
  SetItemText(kExit, texts_[ConverterText::kIdExit]);
  SetItemText(kHelp, texts_[ConverterText::kIdcBtnHelp]);
  SetItemText(kMp3Output, texts_[ConverterText::kIdcMp3]);
  SetItemText(kOpen, texts_[ConverterText::kIdcOpen]);
  SetItemText(kWavOutput, texts_[ConverterText::kIdcWav]);
  SetItemText(kStart, texts_[ConverterText::kIdcBtnStart]);
  SetItemText(kOutputOptions, texts_[ConverterText::kIdcScOutput]);
  ui::SetWindowIcon(*this, texts_[ConverterText::kIconFile],
                    ui::BrandIconFor(texts_[ConverterText::kAboutIdcStatic2], kBrandIcons));
  // The player must exist before a start file is opened, because a WAV or MP3 start file is loaded
  // into it. A failed player ends the dialog with kDialogFailed, and Run reports that result.
  if (!player_.Create(this)) {
    EndDialog(ui::kDialogFailed);
    return true;
  }
  if (!app_.start_file().empty()) OpenFile(app_.start_file());
  return true;
}

// Reads every control back first so that the checkboxes and the path are current. Start is then
// enabled only for a recording extension: "talk.act" is tested as "act", and a path with no dot is
// tested whole.
void CConvertDlg::UpdateStartButton() {
  UpdateData(true);
  start_button_.Enable(IsRecordingExtension(TextAfterLastDot(ItemText(kRecordingPath))));
}

void CConvertDlg::OnChangeRecordingPath() { UpdateStartButton(); }

void CConvertDlg::OnOutputOption() { UpdateStartButton(); }

void CConvertDlg::OnOpen() {
  std::string path;
  // A cancelled file choice leaves everything as it was.
  if (ui::ChooseFileToOpen(this, kOpenFilter, &path)) OpenFile(path);
}

void CConvertDlg::OpenFile(const std::string& path) {
  const std::string extension = TextAfterLastDot(path);
  if (IsListeningExtension(extension)) {
    // Any failure code from the load goes to ReportSystemError. The caption, path and time are
    // updated either way.
    ReportSystemError(player_.SetPlayerFile(path));
    SetCaption(path);
    recording_path_ = path;
    time_text_ = FormatDuration(player_.GetPlayerDuration());
    // Writing the path into the box runs the Start rule, which leaves Start disabled for an mp3 or
    // wav name.
    UpdateData(false);
  } else if (IsRecordingExtension(extension)) {
    // Setting the box's text raises its edit notice, which enables Start; nothing is converted
    // yet.
    SetItemText(kRecordingPath, path);
  } else {
    ShowMessage(texts_[ConverterText::kBadFormatFile], MessageIcon::kError);
  }
}

void CConvertDlg::OnStart() {
  // The converter hands messages over while it runs, so a second Start can arrive through them;
  // this flag turns it away.
  if (converting_) return;
  const std::string path = ItemText(kRecordingPath).substr(0, kPathCharacters);
  // An unreadable path puts the focus back in the box with its text selected, and nothing else
  // changes.
  if (!platform::IsReadableFile(path)) {
    FocusAndSelectAll(kRecordingPath);
    return;
  }
  ConverterSetup setup;
  setup.program_folder = platform::ProgramFolder();
  // The child programs come from the app's startup folder, which is the program's own folder when
  // voxconv was started on a file.
  setup.child_folder = app_.startup_folder();
  setup.temp_folder = platform::TempFolder();
  // The checkbox ints become bools. With the defaults (wav 1, mp3 0), only a WAV output is asked
  // for.
  setup.wav_output = wav_output_ != 0;
  setup.mp3_output = mp3_output_ != 0;
  // The children's console chatter has nowhere to go from a window program;
  // sent to a console of their own it would only slow them down.
  Converter converter(setup, texts_, *this, platform::SystemProcessLauncher(platform::ChildOutput::kDiscard));
  // A failed check returns before the flag is set, so it never blocks a later Start.
  if (!converter.CheckDecoderPrograms()) return;
  converting_ = true;
  const ConversionOutcome outcome = converter.ConvertRecording(path);
  converting_ = false;
  // A conversion that ran to its end shows what it made, if anything.
  if (outcome == ConversionOutcome::kConverted || outcome == ConversionOutcome::kMp3Missing) {
    // Only these two outcomes change the caption and time, and the caption only when an output
    // path was given.
    output_path_ = converter.output().output_path;
    if (!output_path_.empty()) SetCaption(output_path_);
    time_text_ = converter.output().time_text;
  }
  // The path box gets the trimmed path back after every outcome, failures included.
  recording_path_ = path;
  UpdateData(false);
}

void CConvertDlg::OnHelp() {
  // Opens the help file from the startup folder with the viewer program in the Windows folder. A
  // failed launch shows the system's text for the last error.
  const std::string program = platform::JoinPath(platform::WindowsFolder(), "hh.exe");
  const std::string page = platform::JoinPath(app_.startup_folder(), texts_[ConverterText::kHelpFile]);
  if (!ui::ShellOpen(this, program, {platform::PathArgument(page)})) ReportSystemError(platform::LastErrorCode());
}

void CConvertDlg::OnExit() {
  // Letting go of the player's file also stops playback and the position timer.
  player_.SetPlayerFile(std::string());
  // Nothing here writes this name; the kit's Exit clears it all the same,
  // whether it is there or not.
  platform::RemoveFile(platform::JoinPath(app_.startup_folder(), "tempMP3.mp3"));
  // The controls are read back before the dialog ends with kIdOk.
  UpdateData(true);
  EndDialog(ui::kIdOk);
}

// Returning true marks About as handled. Returning false lets the default handling run, which for
// Close comes after OnExit has already ended the dialog.
bool CConvertDlg::OnSysCommand(unsigned command) {
  if (command == kAboutCommand) {
    CConvertAboutDlg about(this, app_.texts());
    about.DoModal();
    return true;
  }
  // Close (also Alt+F4) ends through Exit; the default close handling follows.
  if (command == ui::kSysCommandClose) OnExit();
  return false;
}

bool CConvertDlg::OnPaint(const ui::MessageArgs&) { return ui::PaintIconWhenMinimized(*this); }

bool CConvertDlg::OnTimer(const ui::MessageArgs& args) {
  // Only the player's timer is handled here; any other id returns false for default handling.
  if (args.w != CMediaPlayer2::kTimer) return false;
  player_.OnTick();
  return true;
}

void CConvertDlg::ReportSystemError(std::uint32_t error) {
  // Code 0 means success and shows nothing.
  if (error != 0) ShowMessage(platform::ErrorMessageText(error), MessageIcon::kNone);
}

void CConvertDlg::ShowMessage(const std::string& text, MessageIcon icon) {
  ui::ShowMessageBox(this, text, ui::MessageButtons::kOk, icon);
}

// The reason text is never shown, and an empty dialog text makes the failure silent here.
void CConvertDlg::ShowFailure(const std::string& dialog_text, MessageIcon icon, const std::string&) {
  if (!dialog_text.empty()) ShowMessage(dialog_text, icon);
}

void CConvertDlg::BeginExtraction(const std::string& stage_text) {
  extract_dialog_ = std::make_unique<CExtractProgressDlg>(this);
  // A box that fails to create is dropped and the conversion goes on without it; EndExtraction
  // then resets an empty pointer.
  if (!extract_dialog_->Create()) {
    extract_dialog_.reset();
    return;
  }
  // The box is positioned first, then its stage text is set and pushed to its label.
  extract_dialog_->PlaceOverOwner();
  extract_dialog_->set_stage_text(stage_text);
  extract_dialog_->UpdateData(false);
}

// The extraction box shows its spinner, moved by its timer, not block counts.
void CConvertDlg::ShowExtractionProgress(std::int64_t, std::int64_t) {}

// Destroying the box ends it.
void CConvertDlg::EndExtraction() { extract_dialog_.reset(); }

// This and PumpOneMessage let the converter keep the windows responsive during long steps; the
// extraction box's spinner moves only through them.
bool CConvertDlg::MessageWaiting() { return ui::MessageWaiting(); }

void CConvertDlg::PumpOneMessage() { ui::PumpOneMessage(); }

std::uint32_t CConvertDlg::WaitForChild(const std::string& stage_text, platform::Process& child) {
  // Runs the wait box modally until the child exits.
  CWaitProgressDlg wait(this, stage_text, app_.texts()[ConverterText::kInforIdCancel], child);
  // Without its box the child is still running: wait for it all the same.
  const bool shown = wait.DoModal() != ui::kDialogFailed;
  // Refreshes this dialog's controls once the modal box has gone.
  UpdateData(false);
  return shown ? wait.exit_code() : WaitForExitCode(child);
}

// Passed straight on to the player, which shows any failed load itself.
void CConvertDlg::SetPlayerFile(const std::string& path) { player_.SetPlayerFile(path); }

}  // namespace converter
