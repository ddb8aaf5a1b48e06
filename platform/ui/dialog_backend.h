#pragma once
// The backends' way into a dialog: its window and the entry points through
// which the system's events reach it. Dialogs and the programs that use them
// have no access to these.
#include "platform/ui/dialog.h"

namespace platform::ui {

class DialogBackend {
 public:
  using Window = Dialog::Window;

  static Window* WindowOf(const Dialog& dialog) { return dialog.window_.get(); }
  // The controls exist: the first data exchange, then the dialog's own step.
  static bool InitDialog(Dialog& dialog) { return dialog.InitDialog(); }
  static void HandleCommand(Dialog& dialog, int id, Notification code) { dialog.HandleCommand(id, code); }
  static bool HandleMessage(Dialog& dialog, Message message, const MessageArgs& args) {
    return dialog.HandleMessage(message, args);
  }
};

}  // namespace platform::ui
