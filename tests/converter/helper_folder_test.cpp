#include "converter/helper_folder.h"

#include <gtest/gtest.h>

#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

// An installed kit: bin/ with the kit's program folder lib/voicekit beside it.
TEST(HelperFolder, InstalledKitUsesItsProgramFolder) {
  TestFolder folder;
  const std::string bin = folder.MakeFolder("bin");
  folder.MakeFolder("lib/voicekit");
  EXPECT_EQ(converter::HelperFolder(bin), bin + platform::PathSeparator() + "../lib/voicekit");
}

// A build tree or the Windows kit: the helpers beside the program; a file in
// place of the folder does not count.
TEST(HelperFolder, ElsewhereTheProgramsOwnFolder) {
  TestFolder folder;
  const std::string bin = folder.MakeFolder("bin");
  EXPECT_EQ(converter::HelperFolder(bin), bin);
  folder.MakeFolder("lib");
  WriteFile(folder.Path("lib/voicekit"), "not a folder");
  EXPECT_EQ(converter::HelperFolder(bin), bin);
}

}  // namespace
