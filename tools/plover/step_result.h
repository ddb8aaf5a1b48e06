#pragma once
#include <string>
#include <utility>

namespace plover {

// How a step of an encoding went: done, or why it failed in a few words, fit
// to follow a file name.
struct StepResult {
  bool ok;
  std::string error;

  static StepResult Done() { return {true, std::string()}; }
  static StepResult Failed(std::string error) { return {false, std::move(error)}; }
};

}  // namespace plover
