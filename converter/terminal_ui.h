#pragma once
#include <chrono>
#include <cstdio>
#include <string>

#include "converter/conversion_ui.h"

namespace converter {

// The command-line converter's face: stage texts with a live indicator on a
// terminal (plain lines otherwise), and every message on the error stream.
class TerminalUi : public ConversionUi {
 public:
  TerminalUi(std::FILE* progress, std::FILE* messages, bool live);

  void ShowMessage(const std::string& text, MessageIcon icon) override;
  void ShowFailure(const std::string& dialog_text, MessageIcon icon, const std::string& reason) override;
  void BeginExtraction(const std::string& stage_text) override;
  void ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) override;
  void EndExtraction() override;
  bool MessageWaiting() override { return false; }
  void PumpOneMessage() override {}
  // Ends the child when the run is asked to stop.
  std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) override;
  bool StopRequested() override;
  void SetPlayerFile(const std::string&) override {}

  // Every message names this recording first; empty for none.
  void set_subject(const std::string& recording) { subject_ = recording; }

 private:
  void StartStage(const std::string& stage_text);
  void UpdateLine(const std::string& indicator);
  void EndStage();

  std::FILE* progress_;
  std::FILE* messages_;
  bool live_;
  std::string stage_;
  std::string subject_;
  std::size_t line_width_ = 0;  // of the live line on screen, 0 when none
  std::chrono::steady_clock::time_point last_update_;
};

}  // namespace converter
