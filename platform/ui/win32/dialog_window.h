#pragma once
// The win32 backend's side of an open dialog, shared by its files.
#include <windows.h>

#include "platform/ui/dialog_backend.h"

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

// The window of an open dialog; null for no dialog or a closed one.
inline HWND WindowHandle(const Dialog* dialog) {
  const DialogBackend::Window* window = dialog ? DialogBackend::WindowOf(*dialog) : nullptr;
  return window ? window->hwnd : nullptr;
}

}  // namespace platform::ui
