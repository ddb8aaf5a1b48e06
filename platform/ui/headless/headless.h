#pragma once
// The test side of the headless backend: dialogs without windows, whose
// controls live in memory. A test types, clicks, presses keys, answers the
// next message box or file dialog, moves the clock to fire timers, and reads
// what the program showed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"

namespace platform::ui::headless {

// Forgets everything below; for the start of each test.
void Reset();

struct ShownMessageBox {
  std::string text;
  std::string caption;
  MessageButtons buttons;
  MessageIcon icon;
  int default_button;  // the button Enter chooses
};
// The message boxes shown since the last call.
std::vector<ShownMessageBox> TakeMessageBoxes();
// The answer to the next message box; without one the first button is chosen.
void AnswerNextMessageBox(int button);
// The next message box is answered by Enter: its default button.
void PressEnterAtNextMessageBox();
// Runs a script when the next message box shows, before it is answered.
void WhenMessageBox(std::function<void()> script);
// Runs a script as the next waiting message: each PumpOneMessage hands over
// one script, oldest first.
void QueueMessage(std::function<void()> script);

void SetProgramArguments(std::vector<std::string> arguments);

// The next file-open dialog picks this path, or is cancelled (empty path).
void ChooseNextFile(const std::string& path);
std::string LastFileFilter();

struct ShellCall {
  std::string program;
  std::string parameters;  // the arguments as one line, as the shell is handed them
};
std::vector<ShellCall> TakeShellCalls();
// The next shell call fails with this system error code.
void FailNextShellOpen(std::uint32_t error_code);

// The next dialog of this template fails to be created, as when the system
// runs out of window resources.
void FailNextCreate(int template_id);

// Runs a script as soon as a dialog of this template has started modally;
// when the script leaves it open, the dialog's timers run it on.
void WhenModal(int template_id, std::function<void(Dialog&)> script);

// User input. Disabled controls take none.
void Type(Dialog& dialog, int id, const std::string& text);
void Click(Dialog& dialog, int id);
// Picks an entry of a drop-down list, as the user does: a selection change.
void SelectComboEntry(Dialog& dialog, int id, int index);
std::vector<std::string> ComboEntries(const Dialog& dialog, int id);
void SendDeviceChange(Dialog& dialog, std::uintptr_t event, std::intptr_t data = 0);
void PressEnter(Dialog& dialog);
void PressEscape(Dialog& dialog);
void SystemCommand(Dialog& dialog, unsigned command);
// Minimises or restores the dialog; it gets the size message.
void SetMinimized(Dialog& dialog, bool minimized);
void Paint(Dialog& dialog);
void PlaceWindow(Dialog& dialog, Rect rect);

// Moves the clock on, firing the timers of the open dialogs that fall due.
void AdvanceTime(unsigned milliseconds);

// What the program showed.
bool IsVisible(const Dialog& dialog, int id);
bool HasSelectedFocus(const Dialog& dialog, int id);
bool HasFocus(const Dialog& dialog, int id);
bool SystemMenuItemGrayed(const Dialog& dialog, int position);
std::vector<std::string> SystemMenuTexts(const Dialog& dialog);
int IconResource(const Dialog& dialog);  // 0 when the icon came from a file
std::string IconFile(const Dialog& dialog);
std::vector<Point> PaintedIcons(const Dialog& dialog);
bool HasTimer(const Dialog& dialog, int id);
// Every text a control of a template was given, in order, across dialogs.
std::vector<std::string> TextLog(int template_id, int control_id);

// Whether a WaitCursor is showing.
bool WaitCursorShown();

// Stands in a system without an audio service.
void SetAudioAvailable(bool available);

}  // namespace platform::ui::headless
