#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Windows services that only the installation launcher needs; Windows only.
// Paths and texts are UTF-8.

struct OsVersionNumbers {
  std::uint32_t platform_id;
  std::uint32_t major;
  std::uint32_t minor;
};

// The version the system reports about itself.
OsVersionNumbers ReadOsVersion();

// The system folder, without a trailing separator ("" if it cannot be read).
std::string SystemFolder();

// The major version that a library's "DllGetVersion" export reports; 0 when
// the library cannot be loaded, lacks the export or the call fails. The
// library is unloaded again before returning, so that an installer run
// afterwards can replace its file.
int LibraryMajorVersion(const std::string& path);

// An OK message box with the warning icon.
void ShowWarningBox(const std::string& caption, const std::string& text);

}  // namespace platform
