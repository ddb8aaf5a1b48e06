#pragma once
#include <cstdint>

namespace setup {

// The parts of the system's version report that name a Windows version; the
// build number and service-pack text play no part.
struct WindowsVersion {
  std::uint32_t platform_id;  // 0 Win32s, 1 the 95/98/ME family, 2 the NT family
  std::uint32_t major;
  std::uint32_t minor;
};

// The Windows versions the launcher tells apart; kNoName for every other.
enum class OsName {
  kWindows31,
  kWindows95,
  kWindows98,
  kWindowsMe,
  kWindowsNt4,
  kWindows2K,
  kWindowsXp,
  kNoName,
};

OsName GetOSName(const WindowsVersion& version);

}  // namespace setup
