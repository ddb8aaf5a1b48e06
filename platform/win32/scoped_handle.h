#pragma once
#include <windows.h>

namespace platform {

// A Win32 handle that closes itself; INVALID_HANDLE_VALUE and null hold nothing.
// Closing keeps the last error, so that a failure's reason outlives the cleanup.
class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~ScopedHandle() {
    if (!valid()) return;
    const DWORD error = GetLastError();
    CloseHandle(handle_);
    SetLastError(error);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace platform
