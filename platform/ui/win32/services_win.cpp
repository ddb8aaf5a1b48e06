/*
 * Gives the win32 side of the portable services: program arguments, a file-open dialog, launching
 * through the shell, a one-message pump and a busy cursor. Calls that take a dialog get its window
 * through WindowHandle, so a null or closed dialog leaves them unowned.
 */
#include <windows.h>
// After windows.h, which they build on.
#include <commdlg.h>
#include <shellapi.h>

#include <vector>

#include "platform/command_line.h"
#include "platform/ui/app.h"
#include "platform/ui/desktop.h"
#include "platform/ui/win32/dialog_window.h"
#include "platform/win32/wide.h"

namespace platform::ui {

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> arguments = platform::SplitCommandLine(platform::Narrow(GetCommandLineW()));
  // The first entry is the program itself; the check keeps an empty split away from erase.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

bool ChooseFileToOpen(Dialog* owner, const std::string& filter, std::string* path) {
  // Pairs come as "Text|*.txt|", which becomes "Text\0*.txt\0"; the string's own terminator then
  // adds the second null that ends the list.
  std::wstring filter_list = platform::Widen(filter);
  for (wchar_t& c : filter_list) {
    if (c == L'|') c = L'\0';
  }
  // Zeroed so that the dialog opens with no file name filled in.
  std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
  // The current folder of this moment, not the one the dialog remembers.
  std::vector<wchar_t> folder(GetCurrentDirectoryW(0, nullptr) + 1, L'\0');
  GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = WindowHandle(owner);
  dialog.lpstrFilter = filter_list.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.data();
  dialog.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
  // False both when the user cancels and when the dialog fails.
  if (!GetOpenFileNameW(&dialog)) return false;
  *path = platform::Narrow(file.data());
  return true;
}

bool ShellOpen(Dialog* owner, const std::string& program, const platform::Command& arguments) {
  HINSTANCE result = ShellExecuteW(WindowHandle(owner), L"open", platform::Widen(program).c_str(),
                                   platform::Widen(platform::JoinCommandLine(arguments)).c_str(), nullptr,
                                   SW_SHOWNORMAL);
  // ShellExecuteW reports success as a value above 32; 32 or less is an error code.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool MessageWaiting() {
  MSG message;
  return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) != 0;
}

void PumpOneMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return;
  if (message.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
    return;
  }
  // Keys reach the active dialog as its own loop would pass them: Escape
  // becomes its Cancel command, Tab moves the focus.
  HWND active = GetActiveWindow();
  if (active && IsDialogMessageW(active, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Shows the system wait cursor while the object lives; the destructor puts back the arrow, not
// whatever cursor was shown before.
WaitCursor::WaitCursor() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }
WaitCursor::~WaitCursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

}  // namespace platform::ui
