#include "converter/conversion_ui.h"

namespace converter {

bool ChildExitCode(platform::Process& child, std::uint32_t* exit_code) {
  platform::Process::State state = child.Poll();
  if (state == platform::Process::State::kRunning) return false;
  if (!child.ExitCode(exit_code)) {
    *exit_code = state == platform::Process::State::kEnded ? 0u : 0xFFFFFFFFu;
  }
  return true;
}

}  // namespace converter
