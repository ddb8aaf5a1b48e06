#pragma once
#include <memory>
#include <string>

namespace platform::ui {

// Plays one sound file (WAV or MP3) through the system's audio. The file is
// held only while it plays, so that a conversion can replace it.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // Starts, or resumes, playing; false with the reason when it cannot.
  virtual bool Play(const std::string& path, std::string* why_not) = 0;
  virtual void Pause() = 0;
  // Stops and lets go of the file.
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  // Seconds from the start of the file.
  virtual double Position() = 0;
};

// The system's audio player; null when the system has no audio service.
std::unique_ptr<AudioPlayer> CreateAudioPlayer();

}  // namespace platform::ui
