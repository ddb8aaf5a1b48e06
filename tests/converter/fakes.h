#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "converter/conversion_ui.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "tests/common/write_file.h"

// A user interface that records what the logic shows.
class RecordingUi : public converter::ConversionUi {
 public:
  struct Message {
    std::string text;
    converter::MessageIcon icon;
  };

  void ShowMessage(const std::string& text, converter::MessageIcon icon) override {
    messages.push_back({text, icon});
  }
  // The dialog's way: the fixed text, if any; the reason is kept apart.
  void ShowFailure(const std::string& dialog_text, converter::MessageIcon icon, const std::string& reason) override {
    if (!dialog_text.empty()) messages.push_back({dialog_text, icon});
    reasons.push_back(reason);
  }
  bool StopRequested() override { return stop_requested; }
  void BeginExtraction(const std::string& stage_text) override {
    stages.push_back(stage_text);
    if (on_begin_extraction) on_begin_extraction();
  }
  void ShowExtractionProgress(std::int64_t done, std::int64_t total) override {
    progress_done = done;
    progress_total = total;
  }
  void EndExtraction() override { ++extractions_ended; }
  bool MessageWaiting() override { return message_waiting; }
  void PumpOneMessage() override { ++pumped; }
  std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) override {
    stages.push_back(stage_text);
    if (on_wait) on_wait();
    return converter::WaitForExitCode(child);
  }
  void SetPlayerFile(const std::string& path) override { player_files.push_back(path); }

  std::vector<Message> messages;
  std::vector<std::string> reasons;  // what the terminal would show for each failure
  bool stop_requested = false;
  std::function<void()> on_wait;  // runs as each wait starts
  std::vector<std::string> stages;
  std::vector<std::string> player_files;
  std::function<void()> on_begin_extraction;
  std::int64_t progress_done = 0, progress_total = 0;
  int extractions_ended = 0;
  bool message_waiting = true;
  long pumped = 0;
};

// A launcher whose children are simulated: each start is recorded and runs a
// behaviour at once, which gets the child's arguments and gives its exit code.
class FakeLauncher : public platform::ProcessLauncher {
 public:
  using Behaviour = std::function<std::uint32_t(const std::vector<std::string>& arguments)>;

  std::unique_ptr<platform::Process> Start(const std::string& command_line) override {
    return StartWithOutputFile(command_line, std::string());
  }
  // A behaviour may write the child's messages to `output_file`.
  std::unique_ptr<platform::Process> StartWithOutputFile(const std::string& command_line,
                                                         const std::string& output) override {
    output_file = output;
    if (!output.empty()) WriteFile(output, "");  // as the real launcher makes it
    command_lines.push_back(command_line);
    std::vector<std::string> arguments = platform::SplitCommandLine(command_line);
    std::string program = arguments.empty() ? std::string() : arguments[0];
    for (const auto& entry : behaviours) {
      if (program.size() >= entry.first.size() &&
          program.find(entry.first, program.find_last_of("/\\") + 1) != std::string::npos) {
        if (!entry.second) {
          platform::SetLastErrorCode(2);
          return nullptr;
        }
        return std::make_unique<Ended>(entry.second(arguments), still_running_after_exit, &terminated);
      }
    }
    platform::SetLastErrorCode(2);
    return nullptr;
  }

  // A program without a behaviour, or with an empty one, cannot be started.
  std::vector<std::pair<std::string, Behaviour>> behaviours;
  std::vector<std::string> command_lines;
  std::string output_file;  // of the last start; empty when not asked for
  // Children whose first test fails while they go on running (they have an
  // exit code all the same), until terminated.
  bool still_running_after_exit = false;
  int terminated = 0;

 private:
  class Ended : public platform::Process {
   public:
    Ended(std::uint32_t code, bool running, int* terminated)
        : code_(code), running_(running), failing_test_(running), terminated_(terminated) {}
    State Poll() override {
      if (failing_test_) {
        failing_test_ = false;
        return State::kFailed;
      }
      return running_ ? State::kRunning : State::kEnded;
    }
    bool ExitCode(std::uint32_t* code) override {
      *code = code_;
      return true;
    }
    void Terminate() override {
      running_ = false;
      ++*terminated_;
    }

   private:
    std::uint32_t code_;
    bool running_;
    bool failing_test_;
    int* terminated_;
  };
};
