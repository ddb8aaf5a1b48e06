#pragma once
#include "platform/system_info.h"

namespace setup {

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

// Names the version by its platform, major and minor numbers; the build
// number and service-pack text play no part.
OsName GetOSName(const platform::OsVersionNumbers& version);

}  // namespace setup
