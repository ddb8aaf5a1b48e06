#pragma once
#include <string>
#include <vector>

namespace formatter {

// Where the formatter finds the system files of a bootable disk and its
// texts (fmt.ini). From a build tree and in the Windows kit both lie beside
// the program. An installed formatter (platform::InstalledKitFolder) keeps
// them out of the package's own folders, in the places of the XDG base
// directories, where a user fills and changes them.

// The environment variables those places come from, empty when unset.
struct UserFolders {
  std::string home;         // HOME
  std::string data_home;    // XDG_DATA_HOME
  std::string config_home;  // XDG_CONFIG_HOME
  std::string config_dirs;  // XDG_CONFIG_DIRS, folders separated by ':'
};

UserFolders ReadUserFolders();

// The sys folder when none is named: installed, $XDG_DATA_HOME/voicekit/sys
// (~/.local/share/voicekit/sys); otherwise sys beside the program. Empty
// when installed and neither variable gives a folder.
std::string DefaultSysFolder(bool installed, const std::string& program_folder, const UserFolders& folders);

// Where fmt.ini may be, in the order they are tried: installed,
// $XDG_CONFIG_HOME/voicekit/fmt.ini (~/.config/voicekit/fmt.ini), then
// voicekit/fmt.ini in each of $XDG_CONFIG_DIRS (/etc/xdg); otherwise fmt.ini
// beside the program.
std::vector<std::string> FmtIniPlaces(bool installed, const std::string& program_folder, const UserFolders& folders);

// The first of `places` that is a regular file; empty when none is.
std::string FirstExistingFile(const std::vector<std::string>& places);

}  // namespace formatter
