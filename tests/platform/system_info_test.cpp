/*
 * Tests the platform layer's system queries. It covers local calendar conversion under a forced TZ
 * (non-Windows builds only), the mapping from locale names to language identifiers, and the 9x or
 * NT family test on version numbers. It also covers a default language that can be simulated,
 * folder paths and their separator rules, and the last-error code with its message text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/system_info.h"

namespace {

// A moment in the local zone: UTC here, so that the calendar is known.
#ifndef _WIN32
TEST(LocalCalendarTime, GivesTheLocalDateAndTime) {
  const char* zone = std::getenv("TZ");
  // Copied into a string because the pointer from getenv may not survive the setenv calls that
  // follow; zone itself records whether TZ was set at all.
  const std::string kept = zone ? zone : "";
  setenv("TZ", "UTC", 1);
  // tzset makes the C library reread TZ; without it the conversion could keep using the earlier
  // zone.
  tzset();
  platform::CalendarTime time{};
  EXPECT_TRUE(platform::LocalCalendarTime(1700000000, &time));
  EXPECT_EQ((std::vector<int>{time.year, time.month, time.day, time.hour, time.minute, time.second}),
            (std::vector<int>{2023, 11, 14, 22, 13, 20}));
  setenv("TZ", "CST-8", 1);  // UTC+8, in the POSIX form that needs no zone files
  tzset();
  EXPECT_TRUE(platform::LocalCalendarTime(1700000000, &time));
  // Eight hours east of UTC, the 22:13 reading moves past midnight to 06:13 on the next day.
  EXPECT_EQ((std::vector<int>{time.day, time.hour}), (std::vector<int>{15, 6}));
  // Restores TZ, or unsets it if it had been absent, so later tests see the zone they started
  // with.
  if (zone) setenv("TZ", kept.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}
#endif

TEST(LanguageIdFromLocale, MapsLocaleNames) {
  const struct {
    const char* locale;
    std::uint16_t id;
  } cases[] = {
      {"zh_CN.UTF-8", 0x0804}, {"zh_TW.UTF-8", 0x0404}, {"zh_HK", 0x0C04},
      {"zh_SG.GB2312", 0x1004}, {"zh_MO.UTF-8", 0x0C04}, {"de_DE@euro", 0x0407}, {"de_AT.UTF-8", 0x0C07},
      {"en_CA.UTF-8", 0x1009}, {"en_GB", 0x0809}, {"fr", 0x040C},
      {"de_XX", 0x0407},  // an unknown territory falls back to the language
      {"zh", 0x0804},     {"C", 0x0409}, {"POSIX", 0x0409}, {"C.UTF-8", 0x0409},
      {"", 0x0409},       {"xx_YY", 0x0409},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::LanguageIdFromLocale(c.locale), c.id) << c.locale;
  }
}

TEST(OsFamilyOf, OnlyThe95FamilysPlatformIsThe9xFamily) {
  using platform::OsFamily;
  // Every case with platform_id 1 expects the 9x family, and every other platform_id, including 0
  // and the all-ones value, expects NT, whatever the major and minor.
  const std::pair<platform::OsVersionNumbers, OsFamily> cases[] = {
      {{1, 4, 0}, OsFamily::kWindows9x},  {{1, 4, 90}, OsFamily::kWindows9x}, {{1, 5, 0}, OsFamily::kWindows9x},
      {{2, 4, 0}, OsFamily::kWindowsNt},  {{2, 5, 1}, OsFamily::kWindowsNt},  {{2, 10, 0}, OsFamily::kWindowsNt},
      {{0, 3, 10}, OsFamily::kWindowsNt}, {{~0u, 0, 0}, OsFamily::kWindowsNt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::OsFamilyOf(c.first), c.second) << c.first.platform_id << " " << c.first.major;
  }
}

TEST(DefaultLanguageId, CanBeSimulated) {
  platform::SimulateDefaultLanguageId(0x0C04);
  EXPECT_EQ(platform::DefaultLanguageId(), 0x0C04);
  // Clearing the simulation keeps the forced value from reaching other tests.
  platform::SimulateDefaultLanguageId(std::nullopt);
}

TEST(SystemFolders, FollowThePlatformConventions) {
  std::string temp = platform::TempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), platform::PathSeparator());

  std::string program = platform::ProgramPath();
  std::string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  // The program path must begin with the folder plus exactly one separator, so ProgramFolder
  // carries no trailing separator.
  EXPECT_EQ(program.compare(0, folder.size() + 1, folder + platform::PathSeparator()), 0);
  EXPECT_NE(program.find("platform_tests"), std::string::npos);

  EXPECT_FALSE(platform::StartupFolder().empty());
  EXPECT_FALSE(platform::WindowsFolder().empty());
  // Unlike TempFolder, WindowsFolder is expected to have no trailing separator.
  EXPECT_NE(platform::WindowsFolder().back(), platform::PathSeparator());
}

TEST(LastError, CarriesTheCodeAndItsText) {
  platform::SetLastErrorCode(2);  // "file not found" on both systems
  EXPECT_EQ(platform::LastErrorCode(), 2u);
  std::string text = platform::ErrorMessageText(2);
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
}

}  // namespace
