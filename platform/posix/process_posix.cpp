#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/process.h"

extern char** environ;

namespace platform {

namespace {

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
    exit_code_ = WIFEXITED(status) ? static_cast<std::uint32_t>(WEXITSTATUS(status))
                                   : 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    return State::kEnded;
  }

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
      exit_code_ = 128u + SIGKILL;
    }
  }

 private:
  pid_t pid_;
  bool ended_ = false;
  std::uint32_t exit_code_ = 0;
};

class PosixLauncher : public ProcessLauncher {
 public:
  std::unique_ptr<Process> Start(const std::string& command_line) override {
    std::vector<std::string> arguments = SplitCommandLine(command_line);
    if (arguments.empty()) {
      errno = EINVAL;
      return nullptr;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
      errno = error;
      return nullptr;
    }
    return std::make_unique<PosixProcess>(pid);
  }
};

}  // namespace

ProcessLauncher& SystemProcessLauncher() {
  static PosixLauncher launcher;
  return launcher;
}

}  // namespace platform
