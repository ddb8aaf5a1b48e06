/*
 * Stands in for the system services on the headless desktop: message boxes, the file-open dialog,
 * shell calls, the message pump, the wait cursor, audio and program arguments all read and write
 * the one Desktop that TheDesktop holds. A test queues answers, chosen files, failures and scripts
 * through the headless functions. The program's calls consume them oldest first and record what
 * was shown or called, which the Take functions hand back. Reset closes the open dialogs before
 * putting a fresh Desktop in place, so each test starts with empty queues and the clock at zero.
 */
#include <utility>
#include <vector>

#include "platform/command_line.h"
#include "platform/system_info.h"
#include "platform/ui/app.h"
#include "platform/ui/audio_player.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless/headless_state.h"

namespace platform::ui {

namespace headless {

// A function-local static, made on first use and shared by every file of the headless backend.
Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

void Reset() {
  Desktop& desktop = TheDesktop();
  // The loop walks a copy, so it holds even if destroying a dialog edits open_dialogs. The dialogs
  // are destroyed before the desktop is replaced, while they can still reach it.
  std::vector<Dialog*> open = desktop.open_dialogs;
  for (Dialog* dialog : open) dialog->DestroyWindow();
  desktop = Desktop();
}

// The Take functions hand back the record and leave it empty, so each call sees only what came
// since the last. Answers and chosen files queue up, and one is used per box or dialog.
// FailNextShellOpen holds a single code, so a second call replaces the first.
std::vector<ShownMessageBox> TakeMessageBoxes() { return std::exchange(TheDesktop().message_boxes, {}); }
void AnswerNextMessageBox(int button) { TheDesktop().answers.push_back(button); }
void PressEnterAtNextMessageBox() { TheDesktop().answers.push_back(kEnterAnswer); }
void ChooseNextFile(const std::string& path) { TheDesktop().chosen_files.push_back(path); }
std::string LastFileFilter() { return TheDesktop().last_filter; }
std::vector<ShellCall> TakeShellCalls() { return std::exchange(TheDesktop().shell_calls, {}); }
void FailNextShellOpen(std::uint32_t error_code) { TheDesktop().shell_failure = error_code; }

// Only one failing template is held, and a later call replaces an earlier one. WaitCursorShown
// counts the live WaitCursor objects, so nested ones keep it true until the last is destroyed.
void FailNextCreate(int template_id) { TheDesktop().failing_template = template_id; }
bool WaitCursorShown() { return TheDesktop().wait_cursors > 0; }
void SetAudioAvailable(bool available) { TheDesktop().audio_available = available; }
void WhenMessageBox(std::function<void()> script) { TheDesktop().message_box_scripts.push_back(std::move(script)); }
void QueueMessage(std::function<void()> script) { TheDesktop().pump_scripts.push_back(std::move(script)); }
void SetProgramArguments(std::vector<std::string> arguments) {
  TheDesktop().program_arguments = std::move(arguments);
}

}  // namespace headless

std::vector<std::string> ProgramArguments() { return headless::TheDesktop().program_arguments; }

namespace {

// The buttons of a message box, in their order.
std::vector<int> ButtonIds(MessageButtons buttons) {
  // kRetryCancel breaks out to the shared return below, which also serves any value outside the
  // listed enumerators.
  switch (buttons) {
    case MessageButtons::kOk: return {kIdOk};
    case MessageButtons::kOkCancel: return {kIdOk, kIdCancel};
    case MessageButtons::kYesNo: return {kIdYes, kIdNo};
    case MessageButtons::kYesNoCancel: return {kIdYes, kIdNo, kIdCancel};
    case MessageButtons::kRetryCancel: break;
  }
  return {kIdRetry, kIdCancel};
}

}  // namespace

int ShowMessageBox(Dialog*, const std::string& text, const std::string& caption, MessageButtons buttons,
                   MessageIcon icon, DefaultButton default_button) {
  headless::Desktop& desktop = headless::TheDesktop();
  const std::vector<int> ids = ButtonIds(buttons);
  // The second button becomes the default only when it is asked for and exists. kSecond with kOk
  // falls back to kIdOk; kSecond with kYesNo gives kIdNo.
  const int default_id = default_button == DefaultButton::kSecond && ids.size() > 1 ? ids[1] : ids[0];
  // The box is recorded before its script runs, so a script that calls TakeMessageBoxes already
  // sees it.
  desktop.message_boxes.push_back({text, caption, buttons, icon, default_id});
  if (!desktop.message_box_scripts.empty()) {
    std::function<void()> script = std::move(desktop.message_box_scripts.front());
    desktop.message_box_scripts.pop_front();
    // The script runs before the answer is taken, so it may still queue the answer for this very
    // box.
    script();
  }
  if (!desktop.answers.empty()) {
    int answer = desktop.answers.front();
    desktop.answers.pop_front();
    // kEnterAnswer becomes the default button. Any other answer is returned as given, without
    // checking that the box has such a button.
    return answer == headless::kEnterAnswer ? default_id : answer;
  }
  // With no answer queued, the first button is chosen: kIdOk, or kIdYes for the Yes/No boxes, or
  // kIdRetry.
  return ids[0];
}

bool ChooseFileToOpen(Dialog*, const std::string& filter, std::string* path) {
  headless::Desktop& desktop = headless::TheDesktop();
  // The filter is recorded even when no file is queued and the dialog counts as cancelled.
  desktop.last_filter = filter;
  if (desktop.chosen_files.empty()) return false;
  *path = desktop.chosen_files.front();
  desktop.chosen_files.pop_front();
  // An empty queued path is used up like any other and reports a cancel.
  return !path->empty();
}

bool ShellOpen(Dialog*, const std::string& program, const platform::Command& arguments) {
  headless::Desktop& desktop = headless::TheDesktop();
  // The call is recorded whether or not it then fails; the arguments are joined into the single
  // line a shell is handed.
  desktop.shell_calls.push_back({program, platform::JoinCommandLine(arguments)});
  if (desktop.shell_failure == 0) return true;
  // The code is cleared as it is reported, so only this call fails.
  platform::SetLastErrorCode(std::exchange(desktop.shell_failure, 0));
  return false;
}

// The headless desktop has no queue to look at: every chance is taken, and a
// pump runs the next scripted step or fires the timers that are due.
bool MessageWaiting() { return true; }

// Each pump does one thing: it runs the oldest queued script if there is one, and otherwise fires
// the timers due by the current clock. A script is taken off the queue before it runs, so it may
// queue more.
void PumpOneMessage() {
  headless::Desktop& desktop = headless::TheDesktop();
  if (!desktop.pump_scripts.empty()) {
    std::function<void()> script = std::move(desktop.pump_scripts.front());
    desktop.pump_scripts.pop_front();
    script();
    return;
  }
  headless::FireDueTimers();
}

WaitCursor::WaitCursor() { ++headless::TheDesktop().wait_cursors; }
WaitCursor::~WaitCursor() { --headless::TheDesktop().wait_cursors; }

namespace {

// Playback without a sound device: the state changes, no sound is made.
class SilentPlayer : public AudioPlayer {
 public:
  // Play marks the player as playing and always succeeds, never filling the reason.
  bool Play(const std::string&, std::string*) override { return playing_ = true; }
  void Pause() override { playing_ = false; }
  void Stop() override { playing_ = false; }
  bool IsPlaying() override { return playing_; }
  double Position() override { return 0; }

 private:
  bool playing_ = false;
};

}  // namespace

std::unique_ptr<AudioPlayer> CreateAudioPlayer() {
  // With audio marked unavailable, the program gets no player at all.
  if (!headless::TheDesktop().audio_available) return nullptr;
  return std::make_unique<SilentPlayer>();
}

}  // namespace platform::ui
