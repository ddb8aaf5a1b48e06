/*
 * Shows a system message box over a dialog's window and returns the button the user pressed, as
 * MessageBoxW reports it (0 when the box cannot be shown). The default button, the button set and
 * the icon each set their own bits of one flag word.
 */
#include <windows.h>

#include "platform/ui/message_box.h"
#include "platform/ui/win32/dialog_window.h"
#include "platform/win32/wide.h"

namespace platform::ui {

int ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption, MessageButtons buttons,
                   MessageIcon icon, DefaultButton default_button) {
  UINT flags = default_button == DefaultButton::kSecond ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
  switch (buttons) {
    case MessageButtons::kOk:
      flags |= MB_OK;
      break;
    case MessageButtons::kOkCancel:
      flags |= MB_OKCANCEL;
      break;
    case MessageButtons::kYesNo:
      flags |= MB_YESNO;
      break;
    case MessageButtons::kYesNoCancel:
      flags |= MB_YESNOCANCEL;
      break;
    case MessageButtons::kRetryCancel:
      flags |= MB_RETRYCANCEL;
      break;
  }
  switch (icon) {
    case MessageIcon::kNone:
      break;
    case MessageIcon::kError:
      flags |= MB_ICONERROR;
      break;
    case MessageIcon::kWarning:
      flags |= MB_ICONWARNING;
      break;
    case MessageIcon::kQuestion:
      flags |= MB_ICONQUESTION;
      break;
    case MessageIcon::kInformation:
      flags |= MB_ICONINFORMATION;
      break;
  }
  // A null or closed dialog gives a box with no owner window; the widened strings live until the
  // call returns.
  return MessageBoxW(WindowHandle(owner), platform::Widen(text).c_str(), platform::Widen(caption).c_str(), flags);
}

}  // namespace platform::ui
