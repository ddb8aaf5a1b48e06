#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/plover/plover_options.h"
#include "tools/plover/step_result.h"

struct lame_global_struct;

namespace plover {

// The information frame of a finished MP3 and where it goes: it replaces the
// placeholder frame of the same size that the stream holds at `offset`.
struct InfoFrame {
  std::size_t offset;
  std::vector<std::uint8_t> bytes;  // empty when there is none
};

// The constant bit rates in kbit/s that the encoder keeps for input at
// `sample_rate` (at 8000 Hz: 8 to 64), lowest first; any other it would
// change to one of these.
std::vector<int> ConstantBitrates(int sample_rate);

// The MP3 encoder library behind a small interface: PCM in, MP3 bytes out.
// The same options and samples give the same bytes on every build.
class Mp3Encoder {
 public:
  Mp3Encoder() = default;
  Mp3Encoder(const Mp3Encoder&) = delete;
  Mp3Encoder& operator=(const Mp3Encoder&) = delete;
  ~Mp3Encoder();

  // Sets the encoder up for the input's layout and the user's settings, the
  // tag included.
  StepResult Start(int channels, int sample_rate, const Options& options);

  // Encodes `frames` interleaved sample frames into `mp3` (replacing its
  // contents); false if the encoder fails.
  bool Encode(std::int16_t* samples, std::size_t frames, std::vector<std::uint8_t>* mp3);

  // The last MP3 bytes, after the final samples.
  bool Finish(std::vector<std::uint8_t>* mp3);

  // The information frame that belongs over the first audio frame of the
  // finished stream: it tells players the exact length and the encoder's
  // delay and padding.
  InfoFrame FinalInfoFrame() const;

 private:
  lame_global_struct* lame_ = nullptr;
  int channels_ = 0;
  std::size_t info_frame_offset_ = 0;
};

}  // namespace plover
