#pragma once
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"

// A simulated child: its polls see the states of its script in turn, the last
// one from then on, until it is terminated, after which it has ended. Its exit
// code can be read once a poll has seen it end.
class FakeProcess : public platform::Process {
 public:
  // The script of a child that runs for `polls` polls, then is seen as `end`.
  static std::vector<State> RunsFor(int polls, State end = State::kEnded) {
    std::vector<State> script(static_cast<std::size_t>(polls), State::kRunning);
    script.push_back(end);
    return script;
  }

  FakeProcess(std::vector<State> script, std::uint32_t exit_code, int* terminations = nullptr)
      : script_(std::move(script)), exit_code_(exit_code), terminations_(terminations) {}

  State Poll() override {
    State state = terminated_ ? State::kEnded : script_[std::min(polls, static_cast<int>(script_.size()) - 1)];
    ++polls;
    if (state == State::kEnded) ended_ = true;
    return state;
  }
  bool ExitCode(std::uint32_t* code) override {
    if (!ended_) return false;
    *code = exit_code_;
    return true;
  }
  void Terminate() override {
    terminated_ = true;
    if (terminations_) ++*terminations_;
  }

  int polls = 0;

 private:
  std::vector<State> script_;
  std::uint32_t exit_code_;
  int* terminations_;
  bool terminated_ = false;
  bool ended_ = false;
};

// A launcher whose children are simulated. Each command is recorded; the first
// behaviour whose name occurs in the program's file name (an empty name in
// every one) runs at once: it gets the child's arguments, may write the
// child's files, and gives its exit code. A program without a behaviour, or
// with an empty one, cannot be started (error code 2, file not found).
class FakeLauncher : public platform::ProcessLauncher {
 public:
  using Behaviour = std::function<std::uint32_t(const std::vector<std::string>& arguments)>;

  std::unique_ptr<platform::Process> Start(const platform::Command& command) override {
    return StartWithOutputFile(command, std::string());
  }
  std::unique_ptr<platform::Process> StartWithOutputFile(const platform::Command& command,
                                                         const std::string& output) override {
    output_file = output;
    if (!output.empty()) WriteFile(output, "");  // as the real launcher makes it
    commands.emplace_back();
    for (const platform::Argument& argument : command) commands.back().push_back(argument.text);
    lines.push_back(platform::JoinCommandLine(command));
    std::string program = command.empty() ? std::string() : command[0].text;
    program = program.substr(program.find_last_of("/\\") + 1);
    for (const auto& entry : behaviours) {
      if (program.find(entry.first) == std::string::npos) continue;
      if (!entry.second) break;
      return std::make_unique<FakeProcess>(script, entry.second(commands.back()), &terminated);
    }
    platform::SetLastErrorCode(2);
    return nullptr;
  }

  std::vector<std::pair<std::string, Behaviour>> behaviours;
  // What the polls of every child see (FakeProcess).
  std::vector<platform::Process::State> script = {platform::Process::State::kEnded};
  std::vector<std::vector<std::string>> commands;  // the arguments each child received
  std::vector<std::string> lines;                   // each command as Windows would hand it over
  std::string output_file;  // of the last start; empty when not asked for
  int terminated = 0;       // children terminated
};
