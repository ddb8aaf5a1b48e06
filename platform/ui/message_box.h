#pragma once
#include <string>

#include "platform/message_icon.h"

namespace platform::ui {

class Dialog;

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };
using platform::MessageIcon;
// What the user chose: kIdOk and kIdCancel as for dialogs, and these.
enum : int { kIdRetry = 4, kIdYes = 6, kIdNo = 7 };
// The button that Enter chooses: the first, or the second where the first
// would destroy something (a Yes that formats a disk).
enum class DefaultButton { kFirst, kSecond };

// A message box titled with the application's name; returns the button chosen.
int ShowMessageBox(Dialog* owner, const std::string& text, MessageButtons buttons, MessageIcon icon);
// The same with a caption of the caller's choosing.
int ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                   MessageButtons buttons, MessageIcon icon,
                   DefaultButton default_button = DefaultButton::kFirst);

}  // namespace platform::ui
