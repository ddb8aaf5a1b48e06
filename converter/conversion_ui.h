#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/message_icon.h"
#include "platform/process.h"

namespace converter {

using platform::MessageIcon;

// How the conversion logic reaches the user. The converter's dialogs implement
// it with message boxes and progress boxes, the command-line converter with
// the terminal, and tests with recorders.
class ConversionUi {
 public:
  virtual ~ConversionUi() = default;

  virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;

  // A step of the conversion failed. The dialog shows its fixed text (nothing
  // when it is empty); the terminal shows the reason, which names the file or
  // program and says what happened.
  virtual void ShowFailure(const std::string& dialog_text, MessageIcon icon, const std::string& reason) = 0;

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

  // The next child writes its messages to `messages_path`, with a counter of
  // frames of which it has `total_frames` (or, when 0, a percentage): a
  // progress indicator may show how far it is. The dialogs show none.
  virtual void WatchChildProgress(const std::string& /*messages_path*/, std::uint64_t /*total_frames*/) {}

  // Waits for a started child behind a progress indicator showing the stage
  // text, and returns its exit code (see ChildExitCode).
  virtual std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) = 0;

  // True once the user asked the whole run to stop (Ctrl-C, a termination
  // request): the conversion then ends at its next step without a message.
  virtual bool StopRequested() = 0;

  // Gives the player a file to hold, or none (an empty path).
  virtual void SetPlayerFile(const std::string& path) = 0;
};

// The exit code of a child that cannot be read or tested.
const std::uint32_t kUnknownExitCode = 0xFFFFFFFFu;

// One test of a child without waiting: false while it runs; once it has ended
// (or the test failed), true with its exit code, which is kUnknownExitCode
// when the test failed or the code cannot be read: never taken for success.
bool ChildExitCode(platform::Process& child, std::uint32_t* exit_code);

// Waits for a child without showing anything, polling it, and returns its
// exit code as ChildExitCode gives it. Once `stop_requested` says so, the
// child is ended and kUnknownExitCode returned.
std::uint32_t WaitForExitCode(platform::Process& child,
                              const std::function<bool()>& stop_requested = [] { return false; });

}  // namespace converter
