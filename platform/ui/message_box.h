#pragma once
#include <string>

namespace ui {

class Dialog;

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageIcon { kNone, kError, kWarning, kQuestion, kInformation };
// What the user chose: kIdOk and kIdCancel as for dialogs, and these.
enum : int { kIdYes = 6, kIdNo = 7 };

// A message box titled with the application's name; returns the button chosen.
int ShowMessageBox(Dialog* owner, const std::string& text, MessageButtons buttons, MessageIcon icon);

}  // namespace ui
