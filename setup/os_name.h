#pragma once
#include <cstdint>
#include <string>

namespace setup {

// The parts of the system's version report that name a Windows version; the
// build number and service-pack text play no part.
struct WindowsVersion {
  std::uint32_t platform_id;  // 0 Win32s, 1 the 95/98/ME family, 2 the NT family
  std::uint32_t major;
  std::uint32_t minor;
};

// "Windows3.1", "Windows95", "Windows98", "WindowsME", "WindowsNT4",
// "Windows2K", "WindowsXP", or "NoName" for every version not in that list.
std::string GetOSName(const WindowsVersion& version);

extern const char kNoName[];

}  // namespace setup
