#pragma once
#include <string>
#include <utility>

namespace platform {

// How an operation went: done, or why it failed in a few words, fit to follow
// a file name or a program's name.
struct Outcome {
  bool ok;
  std::string error;

  static Outcome Done() { return {true, std::string()}; }
  static Outcome Failed(std::string error) { return {false, std::move(error)}; }
};

}  // namespace platform
