/*
 * Reports facts of the system and process: folders, the program's path, the OS version, processor
 * count, error codes and their texts, and local time. Paths from fixed buffers of MAX_PATH + 1
 * come back as "" when the call fails or the path would not fit.
 */
#include <windows.h>
// After windows.h, which it builds on.
#include <shlwapi.h>

#include <ctime>
#include <vector>

#include "platform/system_info.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide.h"

namespace platform {

std::uint16_t SystemDefaultLanguageId() { return GetSystemDefaultLangID(); }

char PathSeparator() { return '\\'; }

std::string TempFolder() {
  wchar_t path[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, path);
  // GetTempPathW gives the needed size when the buffer is short, so any length above MAX_PATH is a
  // failure too.
  return length > 0 && length <= MAX_PATH ? Narrow(std::wstring(path, length)) : std::string();
}

std::string ProgramPath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    // A full buffer may hold a cut path, so it is doubled (260, 520, 1040 and so on) until the
    // length is below the size.
    if (length < path.size()) return Narrow(std::wstring(path.data(), length));
    path.resize(path.size() * 2);
  }
}

static std::string CurrentFolder() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> path(size > 0 ? size : 1);
  // The first call gives the size with the terminator, the second the length without it; a folder
  // changed in between to a longer one leaves length at least size, and the result is then ".".
  DWORD length = GetCurrentDirectoryW(size, path.data());
  return length > 0 && length < size ? Narrow(std::wstring(path.data(), length)) : std::string(".");
}

// Taken before main runs, so that later changes of folder do not move it.
static const std::string startup_folder = CurrentFolder();

std::string StartupFolder() { return startup_folder; }

namespace {

// A folder that a system call writes into a buffer; "" when it cannot be read.
std::string FolderFromSystem(UINT(WINAPI* get_folder)(LPWSTR, UINT)) {
  wchar_t path[MAX_PATH + 1];
  UINT length = get_folder(path, MAX_PATH + 1);
  return length > 0 && length <= MAX_PATH ? Narrow(std::wstring(path, length)) : std::string();
}

}  // namespace

std::string WindowsFolder() { return FolderFromSystem(GetWindowsDirectoryW); }

std::string SystemFolder() { return FolderFromSystem(GetSystemDirectoryW); }

OsVersionNumbers ReadOsVersion() {
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(&info)) return {~0u, 0, 0};  // a platform no table names
  return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

int LibraryMajorVersion(const std::string& path) {
  // The library is freed on every return, after the call into it.
  const ScopedLibrary library(LoadLibraryW(Widen(path).c_str()));
  // 0 also when there is no DllGetVersion or it fails.
  if (!library.valid()) return 0;
  int major = 0;
  // Through the generic function pointer type, which any function type may
  // be cast from and to without a warning.
  auto get_version = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(library.get(), "DllGetVersion")));
  if (get_version) {
    DLLVERSIONINFO info = {};
    info.cbSize = sizeof(info);
    if (SUCCEEDED(get_version(&info))) major = static_cast<int>(info.dwMajorVersion);
  }
  return major;
}

OsFamily GetOsFamily() { return OsFamilyOf(ReadOsVersion()); }

unsigned ProcessorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  // Never below 1.
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

std::uint32_t LastErrorCode() { return GetLastError(); }

void SetLastErrorCode(std::uint32_t code) { SetLastError(code); }

std::string ErrorMessageText(std::uint32_t code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // The system allocates the text, freed with LocalFree.
  std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
  if (text) LocalFree(text);
  // Trailing line breaks and spaces of the system's text are trimmed.
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.pop_back();
  }
  // E.g. a code with no system text gives "Error 12345".
  if (message.empty()) return "Error " + std::to_string(code);
  return Narrow(message);
}

bool LocalCalendarTime(std::int64_t seconds, CalendarTime* time) {
  // The C runtime of Windows keeps localtime's result for each thread.
  const std::time_t moment = static_cast<std::time_t>(seconds);
  const std::tm* local = std::localtime(&moment);
  if (!local) return false;
  *time = {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec};
  return true;
}

}  // namespace platform
