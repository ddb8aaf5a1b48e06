#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/process.h"

extern char** environ;

namespace platform {

// The child inherits the descriptors not marked close-on-exec. One left
// running is reaped by the system once we exit.
bool RunProgram(const std::string& program_path, const std::string& command_line, ChildEnd end) {
  std::vector<std::string> arguments = SplitCommandLine(command_line);
  if (arguments.empty()) {
    errno = EINVAL;
    return false;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program_path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    errno = error;
    return false;
  }
  if (end == ChildEnd::kWait) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return true;
}

}  // namespace platform
