/*
 * Drives the formatter's main dialog, which is also the FormatUi that a format run reports to. On
 * opening it loads the texts, fills the drive combo and shows the chosen disk's label, size and
 * sector count; a new selection or a device notification refreshes these. Format Now turns the
 * controls into a request and lets PrepareRun accept or refuse it. It then calls RunFormat
 * synchronously with busy_ set, while the question, message, progress and SetRunning methods
 * update the controls. Device changes during the run wait until it returns.
 */
#include "formatter/dialogs/format_dialog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

#include "formatter/command_route.h"
#include "formatter/dialogs/about_dialog.h"
#include "formatter/format_run.h"
#include "formatter/layout.h"
#include "formatter/run_preparation.h"
#include "formatter/system_files.h"
#include "formatter/volume_label.h"
#include "platform/drives.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_icon.h"
#include "platform/volume.h"

namespace ui = platform::ui;

namespace formatter {
namespace {

const ui::ControlKind kStatic = ui::ControlKind::kStatic;
const ui::ControlKind kRadio = ui::ControlKind::kRadioButton;

// Most captions here are placeholders: InitLabels overwrites the window caption and every control
// in its kLabels table, and UpdateDriveInfo sets the size text.
const ui::DialogTemplate kFormatLayout = {
    CFormatDlg::kTemplate,
    ui::kDialogCaption | ui::kDialogSystemMenu | ui::kDialogMinimizeBox | ui::kDialogModalFrame |
        ui::kDialogAppWindow | ui::kDialogVisible,
    "RE3 Ridoru Zarazu V2.0",
    195,
    141,
    "MS Sans Serif",
    8,
    {
        // Tab order: the drive, its label, the format type (one stop; the
        // arrow keys choose within), Bootable, then the buttons.
        {CFormatDlg::kDriveList, ui::ControlKind::kComboBox, "", 14, 22, 40, 52,
         ui::kControlSorted | ui::kControlVScroll | ui::kControlTabStop},
        {CFormatDlg::kVolumeLabel, ui::ControlKind::kEdit, "", 14, 67, 82, 12, ui::kControlAutoHScroll},
        {CFormatDlg::kTypeQuick, kRadio, "Quick", 132, 26, 36, 10, ui::kControlGroup | ui::kControlTabStop},
        {CFormatDlg::kTypeFull, kRadio, "Full", 132, 43, 36, 10},
        {CFormatDlg::kTypeLow, kRadio, "Low", 132, 62, 36, 10},
        {CFormatDlg::kBootable, ui::ControlKind::kCheckBox, "Bootable", 126, 84, 46, 8, ui::kControlGroup},
        {CFormatDlg::kFormatNow, ui::ControlKind::kDefaultPushButton, "Format Now", 43, 117, 45, 14,
         ui::kControlGroup},
        {ui::kIdOk, ui::ControlKind::kPushButton, "Exit", 107, 117, 45, 14},
        {CFormatDlg::kFormatByCommand, ui::ControlKind::kPushButton, "FormatNow", 44, 38, 41, 14,
         ui::kControlHidden},
        {CFormatDlg::kSelectText, kStatic, "Please select a removable disk", 86, 15, 14, 8, ui::kControlHidden},
        {CFormatDlg::kTypeGroup, ui::ControlKind::kGroupBox, "Type", 119, 9, 64, 70},
        {CFormatDlg::kVolumeCaption, kStatic, "Volume:", 14, 55, 29, 8},
        {CFormatDlg::kDriveText, kStatic, "Drive:", 14, 10, 29, 8},
        {CFormatDlg::kSizeText, kStatic, "Size", 62, 26, 39, 12},
        {CFormatDlg::kSizeCaption, kStatic, "Size:", 62, 10, 20, 8},
        {CFormatDlg::kCurrentText, kStatic, "Current:", 14, 98, 109, 8, ui::kControlDisabled},
        {CFormatDlg::kTotalText, kStatic, "Total Sectors:", 14, 84, 88, 8},
        {CFormatDlg::kStatusText, kStatic, "Static", 127, 98, 46, 8},
    }};

// The controls a run locks (Bootable apart, which it remembers).
const int kRunLockedControls[] = {CFormatDlg::kFormatNow, CFormatDlg::kDriveList, CFormatDlg::kVolumeLabel,
                                  CFormatDlg::kTypeQuick, CFormatDlg::kTypeFull,  CFormatDlg::kTypeLow,
                                  ui::kIdOk};

// Eleven characters, the width of the label field BootSectorLabel reads from a FAT boot sector;
// DoDataExchange applies it as the edit box's limit.
const int kLabelCharacters = 11;
// Name of the entry RefreshDrives adds when no drive is left; its empty target makes SelectedEntry
// return null, so Format Now does nothing for it.
const char kPlaceholder[] = " ";

// The formatter's icons: Brimsey, Vintara, QZR, KALDOR, its own.
const ui::BrandIcons kBrandIcons = {134, 136, 135, 137, 128};

// Blocks the calling thread, which for both users, RunFormat and the command route's poll loops,
// is the dialog's own.
void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

CFormatDlg::CFormatDlg(platform::OsFamily os_family, std::string program_folder, std::vector<std::string> images)
    : ui::Dialog(kFormatLayout, nullptr),
      os_family_(os_family),
      program_folder_(std::move(program_folder)),
      images_(std::move(images)) {
  MapCommand(kFormatByCommand, &CFormatDlg::OnFormatByCommand);
  MapCommand(kTypeQuick, &CFormatDlg::OnTypeQuick);
  MapCommand(kTypeFull, &CFormatDlg::OnTypeFull);
  MapCommand(kFormatNow, &CFormatDlg::OnFormatNow);
  MapCommand(kTypeLow, &CFormatDlg::OnTypeLow);
  MapCommand(kDriveList, &CFormatDlg::OnSelchangeDrive, ui::Notification::kSelChange);
  MapSysCommand(&CFormatDlg::OnSysCommand);
  MapSize(&CFormatDlg::OnSize);
  MapMessage(ui::Message::kPaint, &CFormatDlg::OnPaint);
  MapMessage(ui::Message::kDeviceChange, &CFormatDlg::OnDeviceChange);
}

// Replaces drives_ with a fresh enumeration and returns true when it holds at least one entry. Run
// loops on this before the dialog opens; RefreshDrives ignores the result and adds a placeholder
// instead.
bool CFormatDlg::EnumerateDrives() {
  drives_ = formatter::EnumerateDrives(images_);
  return !drives_.empty();
}

void CFormatDlg::DoDataExchange(ui::DataExchange& exchange) {
  // Bootable's tick lives in the box alone: a copy would go stale.
  exchange.Bind(kBootable, bootable_button_);
  exchange.Bind(kDriveList, drive_combo_);
  exchange.Text(kVolumeLabel, label_);
  exchange.TextLimit(kVolumeLabel, kLabelCharacters);
  exchange.Text(kCurrentText, current_text_);
  exchange.Text(kTotalText, total_text_);
  exchange.Text(kStatusText, status_text_);
}

// InitLabels must come first, because the system menu, the drive details and the icon all read
// texts_; the combo is filled before SelectedEntry reads its selection.
bool CFormatDlg::OnInitDialog() {
  InitLabels();
  AppendSystemMenuCommand(kAboutCommand, texts_[FormatterText::kAboutMenu]);
  GraySystemMenuItem(4, true);  // Maximise
  busy_ = false;
  FillDriveCombo();
  SetItemChecked(kTypeQuick, true);
  if (const DriveEntry* entry = SelectedEntry()) UpdateDriveInfo(*entry);
  ui::SetWindowIcon(*this, texts_[FormatterText::kIconFile],
                    ui::BrandIconFor(texts_[FormatterText::kAboutCompany], kBrandIcons));
  FocusItem(kDriveList);
  return false;  // the focus is set
}

void CFormatDlg::InitLabels() {
  texts_ = LoadFormatterTexts(platform::BuiltInLanguage(platform::DefaultLanguageId()), FmtIniPath(program_folder_));
  SetCaption(texts_[FormatterText::kTitle]);
  const struct {
    int id;
    FormatterText key;
  } kLabels[] = {{kSelectText, FormatterText::kDlgItemSelect}, {kVolumeCaption, FormatterText::kDlgItemVolume},
                 {kDriveText, FormatterText::kDlgItemDrive},   {kSizeCaption, FormatterText::kDlgItemSize},
                 {kTypeGroup, FormatterText::kDlgItemType},    {kTypeQuick, FormatterText::kDlgItemQuick},
                 {kTypeFull, FormatterText::kDlgItemFull},     {kTypeLow, FormatterText::kDlgItemLow},
                 {kFormatNow, FormatterText::kDlgItemStart},   {ui::kIdOk, FormatterText::kDlgItemExit},
                 {kBootable, FormatterText::kDlgItemBoot}};
  for (const auto& label : kLabels) SetItemText(label.id, texts_[label.key]);
}

// The combo is created sorted, so SetCurSel(0) picks the first name in sorted order rather than
// drives_[0]; this is why SelectedEntry looks entries up by their text.
void CFormatDlg::FillDriveCombo() {
  drive_combo_.ResetContent();
  for (const DriveEntry& entry : drives_) drive_combo_.AddString(entry.name);
  drive_combo_.SetCurSel(0);
}

// Returns the first entry whose name matches the combo's current text, or null when nothing
// matches or the match is the placeholder.
const DriveEntry* CFormatDlg::SelectedEntry() const {
  const std::string name = drive_combo_.GetLBText(drive_combo_.GetCurSel());
  for (const DriveEntry& entry : drives_) {
    if (entry.name == name) return entry.target.empty() ? nullptr : &entry;
  }
  return nullptr;
}

bool CFormatDlg::UpdateDriveInfo(const DriveEntry& entry) {
  const std::optional<std::string> label = ReadVolumeLabel(entry);
  label_ = label && IsValidVolumeLabel(*label) ? *label : "";
  const std::uint32_t size = DiskSize(entry);
  char size_text[32];
  std::snprintf(size_text, sizeof size_text, "%.2fM", size / 1048576.0);
  SetItemText(kSizeText, size_text);
  total_text_ = texts_[FormatterText::kMsgTotal] + ":" + std::to_string(size >> 9);
  current_text_ = IdleProgressText(texts_);
  ChooseLayout(size, layout_);
  const bool bootable_allowed = IsBootableClass(layout_.size_class);
  bootable_button_.Enable(bootable_allowed);
  if (!bootable_allowed) SetItemChecked(kBootable, false);
  UpdateData(false);
  return label.has_value();
}

void CFormatDlg::SetType(FormatType type, int button) {
  quick_ = type == FormatType::kQuick;
  low_level_ = type == FormatType::kLow;
  for (int id : {kTypeQuick, kTypeFull, kTypeLow}) SetItemChecked(id, id == button);
  // The low-level passes show their progress there.
  EnableItem(kCurrentText, type == FormatType::kLow);
}

void CFormatDlg::OnSelchangeDrive() {
  if (const DriveEntry* entry = SelectedEntry()) UpdateDriveInfo(*entry);
}

// low_level_ outranks quick_: with both set the type is Low, and with neither it is Full.
FormatType CFormatDlg::CurrentType() const {
  return low_level_ ? FormatType::kLow : quick_ ? FormatType::kQuick : FormatType::kFull;
}

namespace {

// The refusal of a run in the dialog's words: the table's own text where it
// has one, then the reason that names the disk.
std::string DialogRefusalText(const Refusal& refusal, const FormatRequest& request, const FormatterTexts& texts) {
  // A disk in use, for example, reads as the lock-failure text, a newline, then the reason naming
  // the disk; any other reason gets only the reason.
  const std::string reason = RefusalText(refusal, request, texts);
  switch (refusal.reason) {
    case RefusalReason::kInUse: return texts[FormatterText::kMsgLockFail] + "\n" + reason;
    case RefusalReason::kSizeUnknown:
    case RefusalReason::kTooSmall:
    case RefusalReason::kTooLarge:
    case RefusalReason::kNotBootableSize: return texts[FormatterText::kMsgUnsupport] + "\n" + reason;
    default: return reason;
  }
}

}  // namespace

// The selection is looked up once, and the whole run goes by run_entry_. The dialog itself is
// handed to RunFormat as its FormatUi, and the call returns only when the run is over.
void CFormatDlg::OnFormatNow() {
  const DriveEntry* selected = SelectedEntry();
  if (selected == nullptr) return;  // the placeholder: no drive to format
  UpdateData(true);
  // The captions and the volume come from this one lookup.
  run_entry_ = *selected;
  FormatChoices choices;
  choices.disk = run_entry_.target;
  choices.shown_name = run_entry_.name;
  choices.label = label_;
  choices.type = CurrentType();
  choices.bootable = ItemChecked(kBootable);
  const FormatRequest request = MakeFormatRequest(choices, program_folder_);
  const Preparation prepared = PrepareRun(request);
  if (!prepared.run) {
    ShowMessage(DialogRefusalText(prepared.refusal, request, texts_), texts_[FormatterText::kCapSorry],
                MessageIcon::kError);
    return;
  }
  // The drive and its layout are fixed now: from the question on, a device
  // change waits for the run's end.
  busy_ = true;
  stop_requested_ = false;
  const RunResult result = RunFormat(*prepared.run, texts_, *this, SleepMs);
  busy_ = false;
  // A run that found the old FAT unreadable clears quick_, so CurrentType gives Full afterwards
  // until quick_ is set again.
  if (result.report.old_fat_unreadable) quick_ = false;
  // A device change the run kept waiting is handled now, as an arrival.
  if (deferred_device_change_) RefreshDrives();
}

// Hands only a real drive, never an image or the placeholder, to the system's format program. The
// environment carries COMSPEC (empty when unset), the Windows folder and a launcher that discards
// the child's output.
void CFormatDlg::OnFormatByCommand() {
  UpdateData(true);
  const DriveEntry* selected = SelectedEntry();
  // The system's format program knows drives only.
  if (selected == nullptr || selected->image) return;
  const char* comspec = std::getenv("COMSPEC");
  CommandRouteEnv env{os_family_, platform::WindowsFolder(), comspec ? comspec : "",
                      platform::SystemProcessLauncher(platform::ChildOutput::kDiscard), SleepMs};
  FormatByCommand(selected->target, quick_, label_, *this, env);
}

// With no run going, Exit closes the dialog. During a run it only sets stop_requested_ after a
// Yes, and StopRequested passes that flag on to the run.
void CFormatDlg::OnOK() {
  if (!busy_) {
    ui::Dialog::OnOK();
    return;
  }
  // Stop: the run asks for it before each chunk of its low-level passes.
  if (ui::ShowMessageBox(this, texts_[FormatterText::kMsgAYS], texts_[FormatterText::kCapFormat],
                         ui::MessageButtons::kYesNo, ui::MessageIcon::kQuestion) == ui::kIdYes)
    stop_requested_ = true;
}

// Only arrival and removal-complete events refresh the list; every event returns true. During a
// run one flag records that such an event came, however many came.
bool CFormatDlg::OnDeviceChange(const ui::MessageArgs& args) {
  if (args.w != kDeviceArrival && args.w != kDeviceRemoveComplete) return true;
  // The drive list stays as it is under a running format.
  if (busy_) {
    deferred_device_change_ = true;
    return true;
  }
  RefreshDrives();
  return true;
}

void CFormatDlg::RefreshDrives() {
  // The disk chosen stays chosen while it is there; whatever is shown then
  // is read afresh from it, so that the list and the details never tell of
  // two different disks.
  const DriveEntry* chosen = SelectedEntry();
  const std::string chosen_target = chosen != nullptr ? chosen->target : "";
  EnumerateDrives();
  // Format Now, the combo and the label stay usable only with a real drive and no run going; the
  // placeholder is added after this test, so it never enables them.
  const bool usable = !drives_.empty() && !busy_;
  for (int id : {kFormatNow, kDriveList, kVolumeLabel}) EnableItem(id, usable);
  if (drives_.empty()) drives_.push_back({kPlaceholder, "", false});
  FillDriveCombo();
  // Matching on the old target keeps the same disk chosen across the refill; with no match, the
  // selection FillDriveCombo made stands.
  for (const DriveEntry& entry : drives_) {
    if (!chosen_target.empty() && entry.target == chosen_target) SelectName(entry.name);
  }
  const DriveEntry* shown = SelectedEntry();
  // With only the placeholder left, UpdateDriveInfo still runs on it and shows a zero size and an
  // empty label, since both lookups give nothing for an empty target.
  UpdateDriveInfo(shown != nullptr ? *shown : drives_.front());
  if (shown == nullptr) SetItemChecked(kBootable, false);
  deferred_device_change_ = false;
  Invalidate();
}

void CFormatDlg::SelectName(const std::string& name) {
  for (int i = 0; i < drive_combo_.GetCount(); ++i) {
    if (drive_combo_.GetLBText(i) == name) drive_combo_.SetCurSel(i);
  }
}

bool CFormatDlg::OnSysCommand(unsigned command) {
  if (command != kAboutCommand) return false;
  CAboutDlg about(this, texts_);
  about.DoModal();
  return true;
}

bool CFormatDlg::OnSize(ui::SizeKind kind, ui::Size) {
  const bool minimized = kind == ui::SizeKind::kMinimized;
  GraySystemMenuItem(2, minimized);  // Size
  GraySystemMenuItem(3, minimized);  // Minimise
  return false;
}

bool CFormatDlg::OnPaint(const ui::MessageArgs&) { return ui::PaintIconWhenMinimized(*this); }

bool CFormatDlg::AskYesNo(const std::string& text, const std::string& caption) {
  // No is the default: a second Enter that bounces onto the question must
  // not destroy the disk.
  return ui::ShowMessageBox(this, text, caption, ui::MessageButtons::kYesNo, ui::MessageIcon::kInformation,
                            ui::DefaultButton::kSecond) == ui::kIdYes;
}

void CFormatDlg::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
  ui::ShowMessageBox(this, text, caption, ui::MessageButtons::kOk, icon);
}

// Updates current_text_ as well as the control, so that a later UpdateData(false) does not bring
// back an older text.
void CFormatDlg::SetCurrentText(const std::string& text) {
  current_text_ = text;
  SetItemText(kCurrentText, text);
}

void CFormatDlg::ShowPassProgress(const PassProgress& progress) {
  SetCurrentText(PassProgressText(texts_, progress));
}

void CFormatDlg::ShowPassEnd() { SetCurrentText(PassEndText(texts_)); }

void CFormatDlg::ClearProgress() { SetCurrentText(IdleProgressText(texts_)); }

void CFormatDlg::SetStatusText(const std::string& text) {
  status_text_ = text;
  SetItemText(kStatusText, text);
}

// The run calls this on the dialog's own thread, inside OnFormatNow. Pumping one message here is
// what lets an Exit click reach OnOK and set stop_requested_ in the middle of a run.
bool CFormatDlg::StopRequested() {
  ui::PumpOneMessage();
  return stop_requested_;
}

// While running, all locked controls and Bootable are disabled, and Exit returns as Stop only if
// the run can be stopped. At the end, Exit and the type buttons always come back. Format Now, the
// combo and the label come back only if a drive is still selected.
void CFormatDlg::SetRunning(bool running, bool stoppable) {
  if (running) {
    for (int id : kRunLockedControls) EnableItem(id, false);
    bootable_button_.Enable(false);
    if (stoppable) {
      // Stop: the Exit button, with the keyboard focus so that Enter and
      // Escape reach it.
      EnableItem(ui::kIdOk, true);
      SetItemText(ui::kIdOk, texts_[FormatterText::kMsgStop]);
      FocusItem(ui::kIdOk);
    }
    return;
  }
  // Without a drive left there is nothing to choose or format.
  const bool has_drive = SelectedEntry() != nullptr;
  for (int id : kRunLockedControls)
    EnableItem(id, has_drive || (id != kFormatNow && id != kDriveList && id != kVolumeLabel));
  // Bootable follows the size class of the drive shown.
  bootable_button_.Enable(IsBootableClass(layout_.size_class));
  SetItemText(ui::kIdOk, texts_[FormatterText::kMsgExit]);
  FocusItem(kDriveList);
}

// The object held in wait_cursor_ exists only while waiting; a second true replaces it, and false
// destroys it.
void CFormatDlg::SetWaitCursor(bool waiting) {
  if (waiting)
    wait_cursor_.emplace();
  else
    wait_cursor_.reset();
}

// Takes the drive from the current run rather than from its argument, and does nothing for image
// files.
void CFormatDlg::NotifyDriveChanged(const std::string&) {
  if (!run_entry_.image) platform::NotifyShellDriveChanged(run_entry_.target + "\\");
}

}  // namespace formatter
