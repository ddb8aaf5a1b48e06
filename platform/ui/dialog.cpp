/*
 * The backend-independent half of Dialog: data exchange moves values one way per pass, Control and
 * ComboBox forward to the dialog's item methods by id, and commands and messages go through the
 * maps that MapCommand and MapMessage fill. InitDialog fills the controls before OnInitDialog
 * runs, and OnOK saves them into the members before ending.
 */
#include "platform/ui/dialog.h"

namespace platform::ui {

void DataExchange::Text(int id, std::string& value) {
  if (saving_)
    value = dialog_.ItemText(id);
  else
    dialog_.SetItemText(id, value);
}

void DataExchange::Check(int id, int& value) {
  if (saving_)
    value = dialog_.ItemChecked(id) ? 1 : 0;
  else
    dialog_.SetItemChecked(id, value != 0);
}

void DataExchange::TextLimit(int id, int characters) {
  if (!saving_) dialog_.LimitItemText(id, characters);
}

void DataExchange::Bind(int id, Control& control) {
  // Binding is kept from the first exchange; later passes leave it alone.
  if (!control.bound()) control.Bind(&dialog_, id);
}

void Control::Enable(bool enable) { dialog_->EnableItem(id_, enable); }
bool Control::IsEnabled() const { return dialog_->ItemEnabled(id_); }

void ComboBox::ResetContent() { dialog()->ComboReset(id()); }
int ComboBox::AddString(const std::string& text) { return dialog()->ComboAdd(id(), text); }
void ComboBox::SetCurSel(int index) { dialog()->ComboSelect(id(), index); }
int ComboBox::GetCurSel() const { return dialog()->ComboSelection(id()); }
int ComboBox::GetCount() const { return dialog()->ComboCount(id()); }
std::string ComboBox::GetLBText(int index) const { return dialog()->ComboEntry(id(), index); }

bool Dialog::UpdateData(bool save) {
  // Without a window there are no controls to exchange with.
  if (!IsOpen()) return false;
  DataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return true;
}

bool Dialog::InitDialog() {
  UpdateData(false);
  return OnInitDialog();
}

void Dialog::HandleCommand(int id, Notification code) {
  // A mapped handler wins over the defaults, so mapping kIdOk replaces OnOK.
  auto handler = commands_.find({id, code});
  if (handler != commands_.end()) {
    handler->second();
  } else if (code == Notification::kClicked && id == kIdOk) {
    OnOK();
  } else if (code == Notification::kClicked && id == kIdCancel) {
    OnCancel();
  }
}

// 0xF062 gives 0xF060, kSysCommandClose.
unsigned Dialog::SystemCommandOf(const MessageArgs& args) { return static_cast<unsigned>(args.w) & 0xFFF0u; }

SizeKind Dialog::SizeKindOf(const MessageArgs& args) {
  switch (args.w) {
    case 0: return SizeKind::kRestored;
    case 1: return SizeKind::kMinimized;
    case 2: return SizeKind::kMaximized;
    default: return SizeKind::kOther;
  }
}

Size Dialog::ClientSizeOf(const MessageArgs& args) {
  const auto packed = static_cast<std::uintptr_t>(args.l);
  // 0x00C80190 gives 400 wide, 200 high.
  return Size{static_cast<int>(packed & 0xFFFF), static_cast<int>((packed >> 16) & 0xFFFF)};
}

bool Dialog::HandleMessage(Message message, const MessageArgs& args) {
  auto handler = messages_.find(message);
  // An unmapped message counts as unhandled.
  return handler != messages_.end() && handler->second(args);
}

void Dialog::OnOK() {
  // Ends only when the controls could be saved, that is, while the dialog is open.
  if (UpdateData(true)) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

}  // namespace platform::ui
