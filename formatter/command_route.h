#pragma once
#include <functional>
#include <string>

#include "formatter/format_ui.h"
#include "platform/process.h"
#include "platform/system_info.h"

namespace formatter {

// The pieces of the command line that runs the system's format program.
// Paths use the Windows folder as the system reports it.
std::string FormatProgramPath(const std::string& windows_folder, platform::OsFamily family);
std::string AnswerFilePath(const std::string& windows_folder);
// The answers the format program reads from its standard input, with CR LF line ends.
std::string AnswerFileBytes(platform::OsFamily family);
// True when `label` may be handed to the format program: a valid label with
// none of the characters the command interpreter acts on.
bool LabelFitsCommandLine(const std::string& label);
std::string FormatArguments(const std::string& drive, platform::OsFamily family, bool quick,
                            const std::string& label);
std::string FormatCommandLine(const std::string& program_path, const std::string& arguments,
                              const std::string& answer_path, platform::OsFamily family);

struct CommandRouteEnv {
  platform::OsFamily os_family;
  std::string windows_folder;
  std::string comspec;  // the COMSPEC variable; empty when unset
  platform::ProcessLauncher& launcher;
  std::function<void(int)> sleep_ms;
};

// How long the route waits: for the format program to end, and then for the
// drive to accept the marker file, polling at the pace given.
constexpr int kPollMs = 500;
constexpr int kProgramWaitMs = 60 * 60 * 1000;
constexpr int kMarkerWaitMs = 30 * 1000;

// Formats `drive` through the system's format program: asks, writes the
// answer file, runs the program, waits for it to end and for the drive to
// take a marker file, and reports. An empty drive (no selection) does nothing.
void FormatByCommand(const std::string& drive, bool quick, const std::string& label,
                     FormatUi& ui, CommandRouteEnv& env);

}  // namespace formatter
