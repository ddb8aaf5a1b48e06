/*
 * Polls child processes without blocking and waits on them, ending the child early and giving up
 * once a stop is requested.
 */
#include "converter/conversion_ui.h"

#include <chrono>
#include <thread>

namespace converter {

bool ChildExitCode(platform::Process& child, std::uint32_t* exit_code) {
  platform::Process::State state = child.Poll();
  if (state == platform::Process::State::kRunning) return false;
  // A failed poll or an unreadable code becomes kUnknownExitCode, so a doubtful end is never taken
  // for success.
  if (state != platform::Process::State::kEnded || !child.ExitCode(exit_code)) *exit_code = kUnknownExitCode;
  return true;
}

std::uint32_t WaitForExitCode(platform::Process& child, const std::function<bool()>& stop_requested) {
  std::uint32_t exit_code = 0;
  while (!ChildExitCode(child, &exit_code)) {
    if (stop_requested()) {
      child.Terminate();
      return kUnknownExitCode;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exit_code;
}

}  // namespace converter
