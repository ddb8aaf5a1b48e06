/*
 * Tests the setup choices made from a language identifier and an OS name. It checks which MSI
 * package is installed, the msiexec command line built for it, and which Windows Installer
 * bootstrap program, if any, each OS gets.
 */
#include "setup/installer_choice.h"

#include <gtest/gtest.h>

#include "platform/command_line.h"

namespace setup {
namespace {

TEST(PackageFor, ChoosesByTheWholeLanguageIdentifier) {
  struct Case {
    std::uint16_t language_id;
    const char* package;
  };
  // The whole 16-bit identifier is matched, so a Chinese primary language with an unlisted
  // sublanguage, such as 0x1404 or 0x7C04, falls back to the English package.
  const Case cases[] = {
      {0x0404, "MSItw.msi"},  // Taiwan
      {0x0C04, "MSItw.msi"},  // Hong Kong
      {0x1004, "MSItw.msi"},  // Singapore takes the traditional package
      {0x0804, "MSIcn.msi"},  // PRC
      {0x1404, "MSIen.msi"},  // Macao and any other Chinese: English
      {0x0004, "MSIen.msi"},  // the primary language alone is not enough
      {0x7C04, "MSIen.msi"},
      {0x0409, "MSIen.msi"},
      {0x0407, "MSIen.msi"},
      {0x0000, "MSIen.msi"},
      {0xFFFF, "MSIen.msi"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackageFor(c.language_id), c.package) << std::hex << c.language_id;
  }
}

TEST(InstallerCommand, AsksForARestartOnWindows98Only) {
  const auto line = [](OsName os, std::uint16_t language_id) {
    return platform::JoinCommandLine(InstallerCommand(os, language_id));
  };
  // Windows 98 alone gets REBOOT=Force, placed before /i; the package chosen by language is
  // unaffected.
  EXPECT_EQ(line(OsName::kWindows98, 0x0409), "msiexec.exe REBOOT=Force /i MSIen.msi");
  EXPECT_EQ(line(OsName::kWindows98, 0x0804), "msiexec.exe REBOOT=Force /i MSIcn.msi");
  // Unnamed and older systems are included to show they still get the plain command rather than an
  // empty one.
  for (OsName os : {OsName::kWindows31, OsName::kWindows95, OsName::kWindowsMe, OsName::kWindowsNt4,
                    OsName::kWindows2K, OsName::kWindowsXp, OsName::kNoName}) {
    EXPECT_EQ(line(os, 0x0409), "msiexec.exe /i MSIen.msi") << static_cast<int>(os);
  }
  EXPECT_EQ(line(OsName::kWindowsXp, 0x0404), "msiexec.exe /i MSItw.msi");
  EXPECT_EQ(line(OsName::kWindowsXp, 0x1004), "msiexec.exe /i MSItw.msi");
}

TEST(BootstrapProgramFor, PicksTheAnsiOrWideBootstrapOrNone) {
  struct Case {
    OsName os_name;
    const char* program;
  };
  // XP, Windows 3.1 and kNoName map to an empty name, meaning there is no bootstrap to run.
  const Case cases[] = {
      {OsName::kWindows95, "InstMsiA.exe"},  {OsName::kWindows98, "InstMsiA.exe"},
      {OsName::kWindowsMe, "InstMsiA.exe"},  {OsName::kWindowsNt4, "InstMsiW.exe"},
      {OsName::kWindows2K, "InstMsiW.exe"},  {OsName::kWindowsXp, ""},
      {OsName::kWindows31, ""},              {OsName::kNoName, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BootstrapProgramFor(c.os_name), c.program) << static_cast<int>(c.os_name);
  }
}

}  // namespace
}  // namespace setup
