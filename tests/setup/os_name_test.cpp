#include "setup/os_name.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(GetOSName, NamesEveryRowOfTheVersionTable) {
  struct Case {
    WindowsVersion version;
    const char* name;
  };
  const Case cases[] = {
      {{0, 3, 10}, "Windows3.1"},  {{0, 0, 0}, "Windows3.1"},   {{0, 9, 99}, "Windows3.1"},
      {{1, 4, 0}, "Windows95"},    {{1, 4, 90}, "WindowsME"},   {{1, 4, 10}, "Windows98"},
      {{1, 4, 1}, "Windows98"},    {{1, 4, 91}, "Windows98"},   {{1, 3, 0}, "NoName"},
      {{1, 5, 90}, "NoName"},      {{2, 4, 0}, "WindowsNT4"},   {{2, 4, 90}, "WindowsNT4"},
      {{2, 5, 0}, "Windows2K"},    {{2, 5, 1}, "WindowsXP"},    {{2, 5, 2}, "NoName"},
      {{2, 5, 3}, "NoName"},       {{2, 6, 0}, "NoName"},       {{2, 3, 51}, "NoName"},
      {{2, 10, 0}, "NoName"},      {{3, 4, 0}, "NoName"},       {{3, 5, 1}, "NoName"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetOSName(c.version), c.name) << "platform " << c.version.platform_id << ", "
                                            << c.version.major << "." << c.version.minor;
  }
}

}  // namespace
}  // namespace setup
