/*
 * Tests GetOSName, which names a system from its platform_id, major and minor numbers, or gives
 * kNoName when no row matches.
 */
#include "setup/os_name.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(GetOSName, NamesEveryRowOfTheVersionTable) {
  struct Case {
    platform::OsVersionNumbers version;
    OsName name;
  };
  // Platform 0 is always Windows 3.1. On platform 1 with major 4, minor 0 is 95, 90 is ME and the
  // other tested minors are 98. On platform 2, 4.x is NT 4, 5.0 is 2000 and 5.1 is XP. Every other
  // tested version and platform gives kNoName.
  const Case cases[] = {
      {{0, 3, 10}, OsName::kWindows31},  {{0, 0, 0}, OsName::kWindows31},   {{0, 9, 99}, OsName::kWindows31},
      {{1, 4, 0}, OsName::kWindows95},   {{1, 4, 90}, OsName::kWindowsMe},  {{1, 4, 10}, OsName::kWindows98},
      {{1, 4, 1}, OsName::kWindows98},   {{1, 4, 91}, OsName::kWindows98},  {{1, 3, 0}, OsName::kNoName},
      {{1, 5, 90}, OsName::kNoName},     {{2, 4, 0}, OsName::kWindowsNt4},  {{2, 4, 90}, OsName::kWindowsNt4},
      {{2, 5, 0}, OsName::kWindows2K},   {{2, 5, 1}, OsName::kWindowsXp},   {{2, 5, 2}, OsName::kNoName},
      {{2, 5, 3}, OsName::kNoName},      {{2, 6, 0}, OsName::kNoName},      {{2, 3, 51}, OsName::kNoName},
      {{2, 10, 0}, OsName::kNoName},     {{3, 4, 0}, OsName::kNoName},      {{3, 5, 1}, OsName::kNoName},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetOSName(c.version), c.name) << "platform " << c.version.platform_id << ", "
                                            << c.version.major << "." << c.version.minor;
  }
}

}  // namespace
}  // namespace setup
