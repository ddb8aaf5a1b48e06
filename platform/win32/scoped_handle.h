#pragma once
#include <windows.h>

namespace platform {

// A Win32 object that closes itself; `Kind` says which values hold nothing
// and how the object is closed. Closing keeps the last error, so that a
// failure's reason outlives the cleanup. Ownership moves; it is never shared.
template <typename Kind>
class ScopedObject {
 public:
  using Value = typename Kind::Value;

  explicit ScopedObject(Value value = Kind::None()) : value_(value) {}
  ~ScopedObject() { reset(); }
  ScopedObject(ScopedObject&& other) noexcept : value_(other.release()) {}
  ScopedObject& operator=(ScopedObject&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ScopedObject(const ScopedObject&) = delete;
  ScopedObject& operator=(const ScopedObject&) = delete;

  bool valid() const { return Kind::Holds(value_); }
  Value get() const { return value_; }
  Value release() {
    const Value value = value_;
    value_ = Kind::None();
    return value;
  }
  // Closes what it holds and takes `value` in its place.
  void reset(Value value = Kind::None()) {
    if (valid()) {
      const DWORD error = GetLastError();
      Kind::Close(value_);
      SetLastError(error);
    }
    value_ = value;
  }

 private:
  Value value_;
};

// Files, devices, processes, threads, mutexes: INVALID_HANDLE_VALUE and null
// hold nothing.
struct KernelHandleKind {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Holds(HANDLE handle) { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};

// A folder search of FindFirstFile.
struct FindHandleKind {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Holds(HANDLE handle) { return handle != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { FindClose(handle); }
};

// A library loaded at run time.
struct LibraryKind {
  using Value = HMODULE;
  static HMODULE None() { return nullptr; }
  static bool Holds(HMODULE library) { return library != nullptr; }
  static void Close(HMODULE library) { FreeLibrary(library); }
};

// An icon of our own making (a shared resource icon is never destroyed).
struct IconKind {
  using Value = HICON;
  static HICON None() { return nullptr; }
  static bool Holds(HICON icon) { return icon != nullptr; }
  static void Close(HICON icon) { DestroyIcon(icon); }
};

using ScopedHandle = ScopedObject<KernelHandleKind>;
using ScopedFindHandle = ScopedObject<FindHandleKind>;
using ScopedLibrary = ScopedObject<LibraryKind>;
using ScopedIcon = ScopedObject<IconKind>;

}  // namespace platform
