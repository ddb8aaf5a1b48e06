#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/plover/plover_options.h"
#include "tools/plover/step_result.h"

struct lame_global_struct;

namespace plover {

// The MP3 encoder library behind a small interface: PCM in, MP3 bytes out.
class Mp3Encoder {
 public:
  Mp3Encoder() = default;
  Mp3Encoder(const Mp3Encoder&) = delete;
  Mp3Encoder& operator=(const Mp3Encoder&) = delete;
  ~Mp3Encoder();

  // Sets the encoder up for the input's layout and the user's settings.
  StepResult Start(int channels, int sample_rate, const Options& options);

  // Encodes `frames` interleaved sample frames into `mp3` (replacing its
  // contents); false if the encoder fails.
  bool Encode(std::int16_t* samples, std::size_t frames, std::vector<std::uint8_t>* mp3);

  // The last MP3 bytes, after the final samples.
  bool Finish(std::vector<std::uint8_t>* mp3);

  // The information frame that belongs over the first frame of the finished
  // file: it tells players the exact length and the encoder's delay and
  // padding. Empty when there is none.
  std::vector<std::uint8_t> InfoFrame() const;

 private:
  lame_global_struct* lame_ = nullptr;
  int channels_ = 0;
};

}  // namespace plover
