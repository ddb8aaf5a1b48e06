#pragma once
#include <string>
#include <vector>

#include "platform/process.h"

namespace platform::ui {

class Dialog;

// The system's file-open dialog. The filter is "Name|patterns|...||". It
// starts in the current folder, hides the read-only box and adds no
// extension. False when the user cancels.
bool ChooseFileToOpen(Dialog* owner, const std::string& filter, std::string* path);

// Starts a program with its arguments (the program not among them) through
// the shell's "open" verb, shown normally. False, with the last error code
// set, when the shell refuses.
bool ShellOpen(Dialog* owner, const std::string& program, const platform::Command& arguments);

// Whether a window message waits for this thread; takes none away.
bool MessageWaiting();

// Hands one waiting window message over, if there is one, and returns.
void PumpOneMessage();

// The wait cursor while one exists, then the arrow again.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform::ui
