#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include "platform/ui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The version 6 controls that the manifests ask for live in comctl32.
  InitCommonControls();
  return platform::ui::AppMain();
}
