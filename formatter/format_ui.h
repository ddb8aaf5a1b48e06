#pragma once
#include <string>

#include "formatter/pass_progress.h"
#include "platform/message_icon.h"

namespace formatter {

using platform::MessageIcon;

// How a format run talks to the person at the machine. The formatter's
// dialog implements it with message boxes and static texts, formatter-cli
// with the terminal. A run never shows anything in any other way.
class FormatUi {
 public:
  virtual ~FormatUi() = default;
  // A Yes/No question before something is destroyed; true for Yes. No is
  // the answer that a stray key gives.
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
  virtual void ShowMessage(const std::string& text, const std::string& caption,
                           MessageIcon icon) = 0;
  // Progress of a low-level pass, once per chunk; the end of each pass; and
  // no pass running any more. Each front end words them itself.
  virtual void ShowPassProgress(const PassProgress& progress) = 0;
  virtual void ShowPassEnd() = 0;
  virtual void ClearProgress() = 0;
  // The status text ("Making..." while system files are copied); empty clears it.
  virtual void SetStatusText(const std::string& text) = 0;
  // Asked once per chunk of a low-level pass: whether the user asked to stop
  // the run. The dialog hands one waiting user event over first.
  virtual bool StopRequested() = 0;
  // A run locks the controls while it works; `stoppable` offers Stop.
  virtual void SetRunning(bool running, bool stoppable) = 0;
  virtual void SetWaitCursor(bool waiting) = 0;
  // Tells the shell that everything on the drive changed.
  virtual void NotifyDriveChanged(const std::string& drive) = 0;
};

}  // namespace formatter
