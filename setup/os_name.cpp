#include "setup/os_name.h"

namespace setup {

const char kNoName[] = "NoName";

std::string GetOSName(const WindowsVersion& version) {
  switch (version.platform_id) {
    case 0:
      return "Windows3.1";
    case 1:
      if (version.major != 4) return kNoName;
      if (version.minor == 0) return "Windows95";
      if (version.minor == 90) return "WindowsME";
      return "Windows98";
    case 2:
      if (version.major == 4) return "WindowsNT4";
      if (version.major != 5) return kNoName;
      if (version.minor == 0) return "Windows2K";
      if (version.minor == 1) return "WindowsXP";
      return kNoName;
    default:
      return kNoName;
  }
}

}  // namespace setup
