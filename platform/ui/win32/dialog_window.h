#pragma once
// The win32 backend's side of an open dialog, shared by its files.
#include <windows.h>

#include "platform/ui/dialog.h"

namespace platform::ui {

struct Dialog::Window {
  HWND hwnd = nullptr;
  bool modal = false;
  HICON file_icon = nullptr;  // owned; resource icons are shared
  HICON icon = nullptr;

  ~Window() {
    if (file_icon) DestroyIcon(file_icon);
  }
};

}  // namespace platform::ui
