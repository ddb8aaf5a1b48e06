#include <windows.h>
#include <shlwapi.h>

#include "platform/installer_services.h"
#include "platform/win32/wide.h"

namespace platform {

OsVersionNumbers ReadOsVersion() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(&info)) return {~0u, 0, 0};  // a platform no table names
  return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

std::string SystemFolder() {
  wchar_t path[MAX_PATH + 1];
  UINT length = GetSystemDirectoryW(path, MAX_PATH + 1);
  return length > 0 && length <= MAX_PATH ? Narrow(std::wstring(path, length)) : std::string();
}

int LibraryMajorVersion(const std::string& path) {
  HMODULE library = LoadLibraryW(Widen(path).c_str());
  if (!library) return 0;
  int major = 0;
  // Through the generic function pointer type, which any function type may
  // be cast from and to without a warning.
  auto get_version = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, "DllGetVersion")));
  if (get_version) {
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    if (SUCCEEDED(get_version(&info))) major = static_cast<int>(info.dwMajorVersion);
  }
  FreeLibrary(library);
  return major;
}

void ShowWarningBox(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(caption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace platform
