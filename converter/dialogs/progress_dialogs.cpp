/*
 * Builds two progress boxes on a shared base that exchanges a label and four hidden fields and
 * ignores Enter and Escape. The wait box runs modally and polls its child every 800 ms, spinning
 * its label until the child's exit code is known, and then ends with kIdOk. The extraction box is
 * created modeless and only spins on its timer, so its owner must hand messages over for it to
 * move. Each box kind keeps its own static spinner counter, and both counters start at 1.
 */
#include "converter/dialogs/progress_dialogs.h"

#include <utility>

#include "converter/conversion_ui.h"
#include "converter/dialogs/dialog_rules.h"

namespace ui = platform::ui;

namespace converter {

namespace {

// Control ids of the templates' hidden fields and each box's timer id, which differs from the
// other box's and from the player's 3.
enum : int {
  kWaitTemplate = CWaitProgressDlg::kTemplate,
  kExtractTemplate = CExtractProgressDlg::kTemplate,
  kWaitLabel = CWaitProgressDlg::kLabel,
  kExtractLabel = CExtractProgressDlg::kLabel,
  kExtractSource = 1017,
  kExtractDestination = 1018,
  kDestinationLabel = 1019,
  kSourceLabel = 1020,
  kWaitSource = 1021,
  kWaitDestination = 1022,
  kWaitTimer = 1,
  kExtractTimer = 2,
};
// Both boxes tick at this rate.
const unsigned kPollMilliseconds = 800;

const ui::DialogTemplate kWaitLayout = {
    kWaitTemplate,
    ui::kDialogPopup | ui::kDialogModalFrame,
    "",
    177,
    35,
    "MS Sans Serif",
    8,
    {
        {kWaitLabel, ui::ControlKind::kStatic, "", 2, 14, 173, 8},
        {ui::kIdOk, ui::ControlKind::kPushButton, "OK", 120, 2, 50, 14, ui::kControlHidden},
        {ui::kIdCancel, ui::ControlKind::kDefaultPushButton, "Cancel", 120, 18, 50, 14, ui::kControlHidden},
        {kSourceLabel, ui::ControlKind::kStatic, "Src", 2, 2, 14, 8, ui::kControlHidden},
        {kDestinationLabel, ui::ControlKind::kStatic, "Dst", 2, 24, 14, 8, ui::kControlHidden},
        {kWaitSource, ui::ControlKind::kEdit, "", 18, 2, 100, 12, ui::kControlHidden},
        {kWaitDestination, ui::ControlKind::kEdit, "", 18, 22, 100, 12, ui::kControlHidden},
    }};

const ui::DialogTemplate kExtractLayout = {
    kExtractTemplate,
    ui::kDialogPopup | ui::kDialogVisible | ui::kDialogModalFrame,
    "",
    164,
    35,
    "System",
    10,
    {
        {kExtractLabel, ui::ControlKind::kStatic, "Convert ACT file to bitstream ...", 4, 12, 156, 10},
        {ui::kIdOk, ui::ControlKind::kDefaultPushButton, "OK", 110, 2, 50, 14, ui::kControlHidden},
        {ui::kIdCancel, ui::ControlKind::kPushButton, "Cancel", 110, 18, 50, 14, ui::kControlHidden},
        {kSourceLabel, ui::ControlKind::kStatic, "Src ", 2, 2, 14, 8, ui::kControlHidden},
        {kDestinationLabel, ui::ControlKind::kStatic, "Dst", 2, 24, 14, 8, ui::kControlHidden},
        {kExtractSource, ui::ControlKind::kEdit, "", 18, 2, 90, 12, ui::kControlHidden},
        {kExtractDestination, ui::ControlKind::kEdit, "", 18, 22, 90, 12, ui::kControlHidden},
    }};

}  // namespace

// Starting at 1, the first tick shows the " /" sign and moves the counter to 2.
int CWaitProgressDlg::spinner_counter_ = 1;
int CExtractProgressDlg::spinner_counter_ = 1;

CProgressDlg::CProgressDlg(const ui::DialogTemplate& layout, ui::Dialog* parent, int label_id, int source_id,
                           int destination_id, std::string stage_text)
    : ui::Dialog(layout, parent),
      stage_text_(std::move(stage_text)),
      label_id_(label_id),
      source_id_(source_id),
      destination_id_(destination_id) {}

// The source and destination fields are never filled, so they exchange empty text.
void CProgressDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Text(label_id_, label_);
  exchange.Text(kDestinationLabel, destination_label_);
  exchange.Text(kSourceLabel, source_label_);
  exchange.Text(source_id_, source_);
  exchange.Text(destination_id_, destination_);
}

void CProgressDlg::Spin(int& counter) {
  // label_ is kept in step with the control, so a later UpdateData(false) shows the same frame.
  label_ = SpinnerText(stage_text_, counter);
  SetItemText(label_id_, label_);
}

CWaitProgressDlg::CWaitProgressDlg(ui::Dialog* parent, std::string stage_text, std::string cancel_text,
                                   platform::Process& child)
    : CProgressDlg(kWaitLayout, parent, kWaitLabel, kWaitSource, kWaitDestination, std::move(stage_text)),
      cancel_text_(std::move(cancel_text)),
      child_(child) {
  MapMessage(ui::Message::kTimer, &CWaitProgressDlg::OnTimer);
}

bool CWaitProgressDlg::OnInitDialog() {
  // The first frame is the bare stage text; the spinner sign appears from the first tick on.
  label_ = stage_text_;
  UpdateData(false);
  // Only the label of the hidden Cancel button changes, and OnCancel ignores Escape either way.
  SetItemText(ui::kIdCancel, cancel_text_);
  SetTimer(kWaitTimer, kPollMilliseconds);
  return true;
}

bool CWaitProgressDlg::OnTimer(const ui::MessageArgs& args) {
  if (args.w != kWaitTimer) return false;
  std::uint32_t exit_code = 0;
  // While ChildExitCode gives no code, the child counts as still running and the spinner moves on.
  if (!ChildExitCode(child_, &exit_code)) {
    Spin(spinner_counter_);
    return true;
  }
  // The code is stored before EndDialog so that WaitForChild can read it through exit_code(). The
  // timer is killed first so that no further tick polls the child.
  exit_code_ = exit_code;
  KillTimer(kWaitTimer);
  UpdateData(true);
  EndDialog(ui::kIdOk);
  return true;
}

CExtractProgressDlg::CExtractProgressDlg(ui::Dialog* parent)
    : CProgressDlg(kExtractLayout, parent, kExtractLabel, kExtractSource, kExtractDestination, "") {
  MapMessage(ui::Message::kTimer, &CExtractProgressDlg::OnTimer);
}

bool CExtractProgressDlg::OnInitDialog() {
  // Writes the still-empty label over the template's text, then starts the spinner timer.
  UpdateData(false);
  SetTimer(kExtractTimer, kPollMilliseconds);
  return true;
}

void CExtractProgressDlg::PlaceOverOwner() {
  ui::Rect owner = parent()->WindowRect();
  ui::Size owner_client = parent()->ClientSize();
  ui::Size client = ClientSize();
  // The box's client area is offset from the owner's window corner by half the difference of the
  // client sizes. For example, an owner client 400 wide and a box 300 wide put the box 50 right of
  // that corner.
  MoveTo(ui::Point{owner.left + (owner_client.cx - client.cx) / 2,
                   owner.top + (owner_client.cy - client.cy) / 2});
}

bool CExtractProgressDlg::OnTimer(const ui::MessageArgs& args) {
  // Any other timer id returns false for default handling.
  if (args.w != kExtractTimer) return false;
  Spin(spinner_counter_);
  return true;
}

}  // namespace converter
