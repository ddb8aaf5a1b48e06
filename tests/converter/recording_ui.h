/*
 * RecordingUi stands in for converter::ConversionUi in tests and keeps every message, failure
 * reason, stage, progress value, player file and pump in fields the tests read back. The hooks
 * on_begin_extraction and on_wait let a test act just as an extraction or a child wait starts.
 * stop_requested and message_waiting steer the logic under test.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "converter/conversion_ui.h"
#include "platform/process.h"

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
    // A failure with no dialog text leaves messages unchanged, but its reason is always recorded.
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
    // The wait itself goes to converter::WaitForExitCode, so the child's exit code comes back to
    // the caller.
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
  // Defaults to true, so every chance to pump is taken and counted in pumped.
  bool message_waiting = true;
  long pumped = 0;
};
