#include "formatter/formatter_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/format_request.h"
#include "platform/path.h"
#include "tests/common/test_folder.h"

namespace {

using formatter::DefaultSysFolder;
using formatter::FmtIniPlaces;
using formatter::UserFolders;

// From a build tree or the Windows kit, both lie beside the program, whatever
// the environment says.
TEST(FormatterFiles, BesideTheProgramWhenNotInstalled) {
  const UserFolders folders{"/home/ann", "/data", "/config", "/etc/one"};
  EXPECT_EQ(DefaultSysFolder(false, "kit", folders), platform::JoinPath("kit", "sys"));
  EXPECT_EQ(FmtIniPlaces(false, "kit", folders), std::vector<std::string>{platform::JoinPath("kit", "fmt.ini")});
}

#ifndef _WIN32
// Installed: the XDG base directories, with their defaults below HOME and in
// /etc/xdg; relative values count as unset.
TEST(FormatterFiles, InstalledInTheUsersFolders) {
  struct Case {
    UserFolders folders;
    std::string sys;
    std::vector<std::string> ini;
  };
  const Case cases[] = {
      {{"/home/ann", "", "", ""},
       "/home/ann/.local/share/voicekit/sys",
       {"/home/ann/.config/voicekit/fmt.ini", "/etc/xdg/voicekit/fmt.ini"}},
      {{"/home/ann", "/data", "/config", "/etc/one::relative:/etc/two/"},
       "/data/voicekit/sys",
       {"/config/voicekit/fmt.ini", "/etc/one/voicekit/fmt.ini", "/etc/two/voicekit/fmt.ini"}},
      {{"/home/ann", "data", "config", "relative"},
       "/home/ann/.local/share/voicekit/sys",
       {"/home/ann/.config/voicekit/fmt.ini", "/etc/xdg/voicekit/fmt.ini"}},
      // Without a home the user's own places are unknown: the sys folder must
      // be named, and only the system's fmt.ini is read.
      {{"", "", "", ""}, "", {"/etc/xdg/voicekit/fmt.ini"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folders.home + "|" + c.folders.data_home + "|" + c.folders.config_home + "|" +
                 c.folders.config_dirs);
    EXPECT_EQ(DefaultSysFolder(true, "/usr/bin", c.folders), c.sys);
    EXPECT_EQ(FmtIniPlaces(true, "/usr/bin", c.folders), c.ini);
  }
}
#endif

// The first place that holds a file is read; a folder of that name does not
// count.
TEST(FormatterFiles, FirstExistingFileSkipsMissingOnesAndFolders) {
  TestFolder folder;
  const std::string as_folder = folder.MakeFolder("a");
  const std::string missing = folder.Path("b");
  const std::string file = folder.Path("c");
  WriteFile(file, "[409]\n");
  EXPECT_EQ(formatter::FirstExistingFile({as_folder, missing, file}), file);
  EXPECT_EQ(formatter::FirstExistingFile({as_folder, missing}), "");
}

// Both front ends' requests: the disk as the user named it unless the list
// shows it by another name, and the program's own sys folder unless one is
// named.
TEST(MakeFormatRequest, FillsInWhatTheUserLeftOpen) {
  TestFolder folder;
  formatter::FormatChoices choices;
  choices.disk = folder.Path("disk.img");
  formatter::FormatRequest request = formatter::MakeFormatRequest(choices, folder.path());
  EXPECT_EQ(request.target, choices.disk);
  EXPECT_EQ(request.drive, choices.disk);
  EXPECT_EQ(request.sys_folder, platform::JoinPath(folder.path(), "sys"));
  choices.shown_name = "disk.img";
  choices.sys_folder = folder.Path("other");
  request = formatter::MakeFormatRequest(choices, folder.path());
  EXPECT_EQ(request.target, choices.disk);
  EXPECT_EQ(request.drive, "disk.img");
  EXPECT_EQ(request.sys_folder, folder.Path("other"));
#ifdef _WIN32
  choices.disk = "e:";
  EXPECT_EQ(formatter::MakeFormatRequest(choices, folder.path()).target, "E:");
#endif
}

}  // namespace
