/*
 * Checks that platform::LibraryMajorVersion reads the major version a library reports, gives zero
 * for every kind of failure, and unloads the library afterwards. Each call first sets
 * STANDIN_MSI_VERSION in this process's environment, and the expected results follow that value.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

// The stand-in libraries are built beside this test.
std::string BesideTest(const std::string& name) {
  return platform::ProgramFolder() + "\\" + name;
}

int MajorVersionReported(const std::string& library, const char* standin_version) {
  // Passing nullptr removes the variable, so a value set for one call cannot carry over into the
  // next.
  SetEnvironmentVariableA("STANDIN_MSI_VERSION", standin_version);
  return platform::LibraryMajorVersion(library);
}

TEST(LibraryMajorVersion, ReadsTheMajorVersionOfTheExport) {
  const std::string library = BesideTest("msi_standin.dll");
  EXPECT_EQ(MajorVersionReported(library, nullptr), 2);
  EXPECT_EQ(MajorVersionReported(library, "1"), 1);
  EXPECT_EQ(MajorVersionReported(library, "3"), 3);
}

TEST(LibraryMajorVersion, CountsEveryFailureAsVersionZero) {
  EXPECT_EQ(MajorVersionReported(BesideTest("msi_standin.dll"), "fail"), 0);
  EXPECT_EQ(MajorVersionReported(BesideTest("msi_standin_unversioned.dll"), nullptr), 0);
  EXPECT_EQ(MajorVersionReported(BesideTest("no_such_library.dll"), nullptr), 0);

  TestFolder folder;
  const std::string not_a_library = folder.Path("setup_not_a_library.dll");
  WriteFile(not_a_library, "not a library");
  EXPECT_EQ(MajorVersionReported(not_a_library, nullptr), 0);
}

TEST(LibraryMajorVersion, LetsGoOfTheLibrarySoThatItCanBeReplaced) {
  const std::string library = BesideTest("msi_standin.dll");
  ASSERT_EQ(MajorVersionReported(library, nullptr), 2);
  // A null module handle after the call shows that the library is no longer loaded in this
  // process.
  EXPECT_EQ(GetModuleHandleA(library.c_str()), nullptr);
}

}  // namespace
