#include "formatter/command_route.h"

#include <cstdio>
#include <cstring>

#include "formatter/volume_label.h"
#include "platform/file_ops.h"
#include "platform/whole_file.h"

namespace formatter {

using platform::OsFamily;

namespace {

// Polls the child until it ends, at most `limit_ms`. False on timeout.
bool WaitForEnd(platform::Process& child, CommandRouteEnv& env, int limit_ms) {
  for (int waited = 0; waited < limit_ms; waited += kPollMs) {
    if (child.Poll() != platform::Process::State::kRunning) return true;
    env.sleep_ms(kPollMs);
  }
  return child.Poll() != platform::Process::State::kRunning;
}

// The blank-separated words of a command line. None holds a blank or a
// quote, so each reaches the command interpreter as it stands.
platform::Command Words(const std::string& command_line) {
  platform::Command words;
  std::size_t start = 0;
  while (start < command_line.size()) {
    std::size_t end = command_line.find(' ', start);
    if (end == std::string::npos) end = command_line.size();
    if (end > start) words.push_back(command_line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::unique_ptr<platform::Process> StartFormatProgram(const std::string& command_line,
                                                      CommandRouteEnv& env) {
  const platform::Command words = Words(command_line);
  if (env.os_family != OsFamily::kWindows9x) return env.launcher.Start(words);
  // The 95/98/ME family runs it through its command interpreter, which reads
  // the redirection; COMSPEC names it, command.com on the path stands in.
  const auto through = [&](const std::string& interpreter) {
    platform::Command command = {interpreter, "/c"};
    command.insert(command.end(), words.begin(), words.end());
    return env.launcher.Start(command);
  };
  std::unique_ptr<platform::Process> child;
  if (!env.comspec.empty()) child = through(env.comspec);
  if (!child) child = through("command.com");
  return child;
}

}  // namespace

std::string FormatProgramPath(const std::string& windows_folder, OsFamily family) {
  return windows_folder +
         (family == OsFamily::kWindows9x ? "\\command\\format.com " : "\\system32\\format.com ");
}

std::string AnswerFilePath(const std::string& windows_folder) {
  return windows_folder + "\\tmptmp.tmp";
}

std::string AnswerFileBytes(OsFamily family) {
  return family == OsFamily::kWindows9x ? "y\r\n\r\n" : "\r\ny\r\n\r\n";
}

bool LabelFitsCommandLine(const std::string& label) {
  return IsValidVolumeLabel(label) && label.find_first_of("&|<>^%()") == std::string::npos;
}

std::string FormatArguments(const std::string& drive, OsFamily family, bool quick,
                            const std::string& label) {
  std::string arguments = drive;
  if (family != OsFamily::kWindows9x) arguments += "/fs:fat /a:2048";
  if (quick) arguments += "/q";
  if (!label.empty() && LabelFitsCommandLine(label)) arguments += "/v:" + label;
  return arguments;
}

std::string FormatCommandLine(const std::string& program_path, const std::string& arguments,
                              const std::string& answer_path, OsFamily family) {
  std::string line = program_path + arguments + " < " + answer_path;
  return family == OsFamily::kWindows9x ? line : "cmd /c " + line;
}

void FormatByCommand(const std::string& drive, bool quick, const std::string& label,
                     FormatUi& ui, CommandRouteEnv& env) {
  if (drive.empty()) return;
  // This route's texts are its own and are not translated.
  if (!ui.AskYesNo("ALL DATA ON THIS DISK WILL BE LOST! ARE YOU SURE?(Y/N)", "Warning")) return;

  const std::string program = FormatProgramPath(env.windows_folder, env.os_family);
  if (!platform::IsReadableFile(program)) {
    ui.ShowMessage("Your Windows system is inconsistent!", "Sorry!", MessageIcon::kError);
    return;
  }
  const std::string answer_path = AnswerFilePath(env.windows_folder);
  if (!platform::WriteWholeFile(answer_path, AnswerFileBytes(env.os_family))) {
    ui.ShowMessage(answer_path, "Can not create temp file!", MessageIcon::kNone);
    return;
  }
  const std::string command_line = FormatCommandLine(
      program, FormatArguments(drive, env.os_family, quick, label), answer_path, env.os_family);

  ui.SetWaitCursor(true);
  // The route's own waiting text, word for word as it has always read.
  ui.SetStatusText("Plase wait, formatting...");
  std::unique_ptr<platform::Process> child = StartFormatProgram(command_line, env);
  if (!child) {
    ui.SetStatusText("");
    ui.SetWaitCursor(false);
    ui.ShowMessage("Format error!", "Sorry!", MessageIcon::kError);
    return;
  }
  // The format is over when the program has ended and the drive takes a
  // file again; both waits are paced and bounded.
  bool finished = WaitForEnd(*child, env, kProgramWaitMs);
  if (!finished) child->Terminate();
  child.reset();
  const std::string marker = drive + "\\finish";
  bool marked = false;
  for (int waited = 0; finished && !marked && waited <= kMarkerWaitMs; waited += kPollMs) {
    marked = platform::CopyFileReplacing(answer_path, marker);
    if (!marked) env.sleep_ms(kPollMs);
  }
  if (marked) platform::RemoveFile(marker);
  platform::RemoveFile(answer_path);
  ui.SetStatusText("");
  ui.SetWaitCursor(false);
  if (marked)
    ui.ShowMessage("Format complete!", "congratulation!", MessageIcon::kNone);
  else
    ui.ShowMessage("Format error!", "Sorry!", MessageIcon::kError);
}

}  // namespace formatter
