// A test helper under wine, for the formatter's main dialog found by its
// caption. `formatter_dialog_probe TITLE` tells it that a device arrived,
// then prints what it shows: "CHOSEN ENTRY|SIZE TEXT|TOTAL TEXT|OPEN LIST
// WIDTH|LIST WIDTH", widths in pixels. `formatter_dialog_probe TITLE focus`
// prints the id of the control that has the keyboard focus. Status 2 when
// there is no such window.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/utf8_main.h"
#include "platform/win32/wide.h"

namespace {

const int kDriveList = 1003;
const int kSizeText = 1010;
const int kTotalText = 1022;
const WPARAM kDeviceArrival = 0x8000;

std::string ItemText(HWND dialog, int id) {
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return platform::Narrow(text);
}

}  // namespace

int Utf8Main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const HWND dialog = FindWindowW(nullptr, platform::Widen(argv[1]).c_str());
  if (dialog == nullptr) return 2;
  if (argc == 3) {
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &thread)) return 2;
    std::printf("%d\n", thread.hwndFocus != nullptr ? GetDlgCtrlID(thread.hwndFocus) : 0);
    return 0;
  }
  SendMessageW(dialog, WM_DEVICECHANGE, kDeviceArrival, 0);
  const HWND combo = GetDlgItem(dialog, kDriveList);
  const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  wchar_t entry[1024] = {};
  if (chosen >= 0 && SendMessageW(combo, CB_GETLBTEXTLEN, chosen, 0) < 1024)
    SendMessageW(combo, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(entry));
  RECT box = {};
  GetWindowRect(combo, &box);
  std::printf("%s|%s|%s|%d|%d\n", platform::Narrow(entry).c_str(), ItemText(dialog, kSizeText).c_str(),
              ItemText(dialog, kTotalText).c_str(), static_cast<int>(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0)),
              static_cast<int>(box.right - box.left));
  return 0;
}
