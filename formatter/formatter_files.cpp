/*
 * Works out where the formatter looks for its system files and fmt.ini. ReadUserFolders takes HOME
 * and the XDG variables once. DefaultSysFolder and FmtIniPlaces turn that snapshot into paths:
 * beside the program when not installed, under the XDG base folders when installed.
 * FirstExistingFile then picks the first candidate that is a regular file.
 */
#include "formatter/formatter_files.h"

#include <cstdlib>

#include "formatter/formatter_texts.h"
#include "platform/file_ops.h"
#include "platform/path.h"

namespace formatter {

namespace {

const char kKitFolder[] = "voicekit";

std::string Variable(const char* name) {
  // getenv gives null for an unset variable, so unset and set-but-empty both come back as "".
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The base directories take absolute paths only: a relative one is ignored,
// as an unset one is.
bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// `variable` when it holds a folder, otherwise `fallback` below HOME; empty
// when neither gives one.
std::string BaseFolder(const std::string& variable, const std::string& home, const char* fallback) {
  // With XDG_DATA_HOME="data" and HOME="/home/u", the relative variable is passed over and the
  // fallback below /home/u is used.
  if (IsAbsolute(variable)) return variable;
  if (IsAbsolute(home)) return platform::JoinPath(home, fallback);
  return {};
}

std::string KitPath(const std::string& base, const char* name) {
  return platform::JoinPath(platform::JoinPath(base, kKitFolder), name);
}

}  // namespace

UserFolders ReadUserFolders() {
  return {Variable("HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_CONFIG_DIRS")};
}

std::string DefaultSysFolder(bool installed, const std::string& program_folder, const UserFolders& folders) {
  if (!installed) return platform::JoinPath(program_folder, "sys");
  const std::string data_home = BaseFolder(folders.data_home, folders.home, ".local/share");
  // An empty result means no folder. It happens only when installed and neither XDG_DATA_HOME nor
  // HOME is absolute.
  return data_home.empty() ? std::string() : KitPath(data_home, "sys");
}

std::vector<std::string> FmtIniPlaces(bool installed, const std::string& program_folder, const UserFolders& folders) {
  if (!installed) return {FmtIniPath(program_folder)};
  std::vector<std::string> places;
  // The user's own config place goes first, so it is tried before any system-wide one.
  const std::string config_home = BaseFolder(folders.config_home, folders.home, ".config");
  if (!config_home.empty()) places.push_back(KitPath(config_home, "fmt.ini"));
  bool any_dir = false;
  std::string::size_type start = 0;
  // The `<=` also reads the segment after the last ':'. For example, "/a::b" gives "/a", "" and
  // "b", and only "/a" is absolute and kept. An empty variable yields one empty segment, after
  // which start passes its size and the loop ends.
  while (start <= folders.config_dirs.size()) {
    std::string::size_type end = folders.config_dirs.find(':', start);
    if (end == std::string::npos) end = folders.config_dirs.size();
    const std::string dir = folders.config_dirs.substr(start, end - start);
    if (IsAbsolute(dir)) {
      places.push_back(KitPath(dir, "fmt.ini"));
      any_dir = true;
    }
    start = end + 1;
  }
  // /etc/xdg is used only when no segment was absolute, and that includes an unset
  // XDG_CONFIG_DIRS.
  if (!any_dir) places.push_back(KitPath("/etc/xdg", "fmt.ini"));
  return places;
}

std::string FirstExistingFile(const std::vector<std::string>& places) {
  for (const std::string& place : places) {
    platform::FileKind kind;
    if (platform::GetFileKind(place, &kind) && kind == platform::FileKind::kRegular) return place;
  }
  return {};
}

}  // namespace formatter
