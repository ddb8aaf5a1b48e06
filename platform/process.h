#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A started child program. Destroying it lets go of the handles; it does not
// stop the child.
class Process {
 public:
  enum class State { kRunning, kEnded, kFailed };

  virtual ~Process() = default;
  // Tests the child without waiting.
  virtual State Poll() = 0;
  // The exit code of a child that Poll has seen end; false before that, or
  // if it cannot be read.
  virtual bool ExitCode(std::uint32_t* code) = 0;
  // The signal that ended a child Poll has seen end, 0 when it ended by
  // itself (always on Windows). Its exit code is then 128 + the signal.
  virtual int EndSignal() { return 0; }
  virtual void Terminate() = 0;
};

// The system's words for a signal ("Killed"); empty where there are none.
std::string SignalText(int signal_number);

// One argument of a child's command, as the child is to receive it. Windows
// hands a child one command line instead of its arguments; on that line a
// path is always enclosed in double quotes, so that every path reads alike
// whatever it holds, while a word stands as it is unless it must be quoted.
struct Argument {
  Argument(std::string text) : text(std::move(text)) {}
  Argument(const char* text) : text(text) {}

  std::string text;
  bool is_path = false;
};

// A child's command: the program, then its arguments. The program is a path,
// or a name the system searches for.
using Command = std::vector<Argument>;

// Starts child programs. Logic takes a launcher so that tests can hand in one
// that records commands and plays back simulated children.
class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the command with a hidden window, inherited handles, the parent's
  // environment and current folder. Returns null, with the last error code
  // set, on failure.
  virtual std::unique_ptr<Process> Start(const Command& command) = 0;
  // As Start, with the child's standard output and error written to a new
  // file, replacing one of that name, where its messages can be read later.
  virtual std::unique_ptr<Process> StartWithOutputFile(const Command& command,
                                                       const std::string& output_file) = 0;
};

// What a child's standard output is: the parent's, or nothing (for a console
// program whose own terminal display the child's chatter would break up).
enum class ChildOutput { kInherit, kDiscard };

// The launcher of real processes.
ProcessLauncher& SystemProcessLauncher(ChildOutput output = ChildOutput::kInherit);

// A path as a child's argument, marked as a path: one that starts with a
// dash gets "./" (".\\" on Windows) in front, so that no child takes it for
// an option.
Argument PathArgument(const std::string& path);

// A program's file name: the name with ".exe" on Windows, the name itself
// elsewhere.
std::string ProgramFileName(const std::string& name);

// Whether RunProgram waits for the child to end or leaves it running.
enum class ChildEnd { kWait, kLeave };

// Starts the program at `program_path` (the path is not searched) with the
// command's arguments, the first of them being the name the child sees as
// its own; its window shown as it chooses, no handles inherited, the
// parent's environment and current folder. With kWait it waits for the child
// without a time limit. Returns false, with the last error code set, when
// the program could not be started.
bool RunProgram(const std::string& program_path, const Command& command, ChildEnd end);

}  // namespace platform
