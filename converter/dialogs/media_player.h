#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/audio_player.h"
#include "platform/ui/dialog.h"

namespace converter {

// The player in the main dialog: holds one WAV or MP3 file for listening,
// knows its length and plays it with its own Play, Pause and Stop buttons.
// It keeps no file open except while playing.
class CMediaPlayer2 {
 public:
  // The player's controls in the main dialog's template.
  static const int kFrame = 1044;
  static const int kStatus = 1046;
  static const int kPlay = 1047;
  static const int kPause = 1048;
  static const int kStop = 1049;
  static const int kPosition = 1050;
  static const int kTimer = 3;

  // Takes over the controls of an open dialog; false when the system has no
  // audio service at all.
  bool Create(platform::ui::Dialog* dialog);

  // Loads a file, or lets go of the one held (an empty path). A load that
  // fails says so in a message box and gives the system's error code; 0 when
  // the file loaded or none was asked for.
  std::uint32_t SetPlayerFile(const std::string& path);
  // The loaded file's length in seconds; 0 without one.
  double GetPlayerDuration() const { return duration_; }

  void OnPlay();
  void OnPause();
  void OnStop();
  // The main dialog's timer kTimer, while playing.
  void OnTick();

 private:
  void ShowPosition(double seconds);

  platform::ui::Dialog* dialog_ = nullptr;
  std::unique_ptr<platform::ui::AudioPlayer> audio_;
  std::string file_;
  double duration_ = 0;
};

}  // namespace converter
