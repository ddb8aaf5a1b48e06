#pragma once
#include <cstdint>
#include <string>

#include "platform/process.h"

namespace converter {

enum class MessageIcon { kNone, kError, kStop };

// How the conversion logic reaches the user. The converter's dialogs implement
// it with message boxes and progress boxes, the command-line converter with
// the terminal, and tests with recorders.
class ConversionUi {
 public:
  virtual ~ConversionUi() = default;

  virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;

  // The extraction box: shown before the first block is read, told after each
  // block how far the work is, and taken down when the extraction ends.
  virtual void BeginExtraction(const std::string& stage_text) = 0;
  virtual void ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) = 0;
  virtual void EndExtraction() = 0;

  // Whether a window message waits. The extraction of the 10-byte-record
  // kinds asks once per block; when one does, it hands messages over one at
  // a time through PumpOneMessage (a chance per byte pair), so that windows
  // keep working during the long extraction.
  virtual bool MessageWaiting() = 0;
  virtual void PumpOneMessage() = 0;

  // Waits for a started child behind a progress indicator showing the stage
  // text, and returns its exit code (see ChildExitCode).
  virtual std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) = 0;

  // Gives the player a file to hold, or none (an empty path).
  virtual void SetPlayerFile(const std::string& path) = 0;
};

// One test of a child without waiting: false while it runs; once it has ended
// (or the test failed), true with its exit code, which is 0 for an ended child
// whose code cannot be read and 0xFFFFFFFF when the test itself failed.
bool ChildExitCode(platform::Process& child, std::uint32_t* exit_code);

}  // namespace converter
