#pragma once
// The win32 backend's side of an open dialog, shared by its files.
#include <windows.h>

#include "platform/ui/dialog_backend.h"
#include "platform/win32/scoped_handle.h"

namespace platform::ui {

struct Dialog::Window {
  HWND hwnd = nullptr;
  bool modal = false;
  platform::ScopedIcon file_icon;  // resource icons are shared, and not held here
  HICON icon = nullptr;
};

// The window of an open dialog; null for no dialog or a closed one.
inline HWND WindowHandle(const Dialog* dialog) {
  const DialogBackend::Window* window = dialog ? DialogBackend::WindowOf(*dialog) : nullptr;
  return window ? window->hwnd : nullptr;
}

}  // namespace platform::ui
