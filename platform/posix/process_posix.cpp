#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/process.h"

extern char** environ;

namespace platform {

namespace {

// Starts the command's program (at `path` when one is given, else found
// through PATH by its name) with `actions`; false with errno on failure.
bool SpawnCommand(const std::string& path, const Command& command, const posix_spawn_file_actions_t* actions,
                  pid_t* pid) {
  if (command.empty()) {
    errno = EINVAL;
    return false;
  }
  std::vector<char*> argv;
  for (const Argument& argument : command) argv.push_back(const_cast<char*>(argument.text.c_str()));
  argv.push_back(nullptr);
  // A signal the parent ignores stays ignored in the child: the child starts
  // with every signal's usual effect, as it would from a shell.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const int error = path.empty() ? posix_spawnp(pid, argv[0], actions, &attributes, argv.data(), environ)
                                 : posix_spawn(pid, path.c_str(), actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) errno = error;
  return error == 0;
}

class PosixProcess : public Process {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid) {}

  State Poll() override {
    if (ended_) return State::kEnded;
    int status = 0;
    pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == 0) return State::kRunning;
    if (result != pid_) return State::kFailed;
    ended_ = true;
    // A child killed by a signal reports 128 + signal, as shells do.
    end_signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    exit_code_ = WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status))
                                   : 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    return State::kEnded;
  }

  int EndSignal() override { return end_signal_; }

  bool ExitCode(std::uint32_t* code) override {
    if (!ended_) return false;
    *code = exit_code_;
    return true;
  }

  void Terminate() override {
    if (ended_) return;
    kill(pid_, SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) {
      ended_ = true;
      end_signal_ = SIGKILL;
      exit_code_ = 128u + SIGKILL;
    }
  }

 private:
  pid_t pid_;
  bool ended_ = false;
  int end_signal_ = 0;
  std::uint32_t exit_code_ = 0;
};

class PosixLauncher : public ProcessLauncher {
 public:
  explicit PosixLauncher(ChildOutput output) : output_(output) {}

  std::unique_ptr<Process> Start(const Command& command) override {
    return Spawn(command, output_ == ChildOutput::kDiscard ? "/dev/null" : std::string(), false);
  }

  std::unique_ptr<Process> StartWithOutputFile(const Command& command, const std::string& output_file) override {
    return Spawn(command, output_file, true);
  }

 private:
  // Starts the child with its standard output (and error, with `both`) sent
  // to `output_file` when one is named.
  std::unique_ptr<Process> Spawn(const Command& command, const std::string& output_file, bool both) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output_file.empty()) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (both) posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    const bool started = SpawnCommand(std::string(), command, &actions, &pid);
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return nullptr;
    return std::make_unique<PosixProcess>(pid);
  }

  ChildOutput output_;
};

}  // namespace

// The child inherits the descriptors not marked close-on-exec. One left
// running is reaped by the system once we exit.
std::string ProgramFileName(const std::string& name) { return name; }

std::string SignalText(int signal_number) {
  const char* text = sigdescr_np(signal_number);
  return text ? text : std::string();
}

bool RunProgram(const std::string& program_path, const Command& command, ChildEnd end) {
  pid_t pid = 0;
  if (!SpawnCommand(program_path, command, nullptr, &pid)) return false;
  if (end == ChildEnd::kWait) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return true;
}

ProcessLauncher& SystemProcessLauncher(ChildOutput output) {
  static PosixLauncher inheriting(ChildOutput::kInherit);
  static PosixLauncher discarding(ChildOutput::kDiscard);
  return output == ChildOutput::kDiscard ? discarding : inheriting;
}

}  // namespace platform
