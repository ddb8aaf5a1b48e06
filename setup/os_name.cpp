/*
 * Names a Windows version from its platform id and major and minor numbers. Unknown platforms and
 * numbers outside the listed cases all give kNoName.
 */
#include "setup/os_name.h"

namespace setup {

OsName GetOSName(const platform::OsVersionNumbers& version) {
  switch (version.platform_id) {
    case platform::kPlatformWin32s:
      return OsName::kWindows31;
    case platform::kPlatformWindows9x:
      if (version.major != 4) return OsName::kNoName;
      if (version.minor == 0) return OsName::kWindows95;
      if (version.minor == 90) return OsName::kWindowsMe;
      // Any other 4.x minor on the 9x platform counts as 98; for example, 4.10 reaches this line.
      return OsName::kWindows98;
    case platform::kPlatformWindowsNt:
      if (version.major == 4) return OsName::kWindowsNt4;
      if (version.major != 5) return OsName::kNoName;
      if (version.minor == 0) return OsName::kWindows2K;
      if (version.minor == 1) return OsName::kWindowsXp;
      // NT 5.2 and later have no name here, so the launcher treats them separately.
      return OsName::kNoName;
    default:
      return OsName::kNoName;
  }
}

}  // namespace setup
