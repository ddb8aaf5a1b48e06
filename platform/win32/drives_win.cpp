/*
 * Lists the drive roots and reads a drive's type and label through the Windows API, and tells the
 * shell when a drive has changed.
 */
#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>

#include "platform/drives.h"
#include "platform/win32/wide.h"

namespace platform {

std::vector<std::string> LogicalDriveStrings() {
  // Four characters an entry ("E:\" and its terminator): all 26 letters fit.
  char buffer[150] = {};
  const DWORD length = GetLogicalDriveStringsA(sizeof buffer - 1, buffer);
  std::vector<std::string> roots;
  // A result as large as the buffer is the size the call would need, so an overfull answer gives
  // no drives rather than a partial list.
  if (length == 0 || length >= sizeof buffer) return roots;
  // The last byte is never written, so the list always ends in two nulls; each step passes over an
  // entry and its terminator.
  for (const char* entry = buffer; *entry != '\0'; entry += roots.back().size() + 1) roots.emplace_back(entry);
  return roots;
}

bool IsRemovableDriveType(const std::string& root) { return GetDriveTypeA(root.c_str()) == DRIVE_REMOVABLE; }

bool GetVolumeLabel(const std::string& root, std::string* label) {
  wchar_t name[150] = {};
  wchar_t file_system[150] = {};
  if (!GetVolumeInformationW(Widen(root).c_str(), name, 150, nullptr, nullptr, nullptr, file_system, 150))
    return false;
  *label = Narrow(name);
  return true;
}

void NotifyShellDriveChanged(const std::string& root) {
  SHChangeNotify(SHCNE_ALLEVENTS, SHCNF_PATHW, Widen(root).c_str(), nullptr);
}

}  // namespace platform
