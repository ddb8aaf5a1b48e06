#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/byte_sink.h"
#include "media/mp3_settings.h"
#include "platform/outcome.h"

struct lame_global_struct;

namespace media {

// The constant bit rates in kbit/s that the encoder keeps for input at
// `sample_rate` (at 8000 Hz: 8 to 64), lowest first; any other it would
// change to one of these.
std::vector<int> ConstantBitrates(int sample_rate);

// Sample frames (one sample per channel) the encoder takes in one call: the
// same portions give the same bytes, however the samples arrive.
constexpr std::size_t kMp3PortionFrames = 8192;

enum class Mp3End {
  kDone,
  kEncoderFailed,
  kSinkFailed,  // the MP3's sink refused its bytes
};

// The MP3 encoder library behind a small interface: PCM in, the MP3's bytes
// out to a sink, its tag first and, once whole, the information frame over
// its placeholder. The same settings and samples give the same bytes on
// every build. Its buffers are set up by Start; nothing is allocated as the
// samples go through.
class Mp3Encoder {
 public:
  Mp3Encoder() = default;
  Mp3Encoder(const Mp3Encoder&) = delete;
  Mp3Encoder& operator=(const Mp3Encoder&) = delete;
  ~Mp3Encoder();

  // Sets the encoder up for the input's layout and the settings, the tag
  // included; when failed, why, in the words of the encoder program's
  // options (-b).
  platform::Outcome Start(int channels, int sample_rate, const Mp3Settings& settings);

  // Takes `frames` interleaved sample frames; each whole portion is encoded
  // into `out`.
  Mp3End Encode(const std::int16_t* samples, std::size_t frames, ByteSink& out);

  // Encodes the samples held and the encoder's last bytes into `out`, then
  // puts the information frame over its placeholder: it tells players the
  // exact length and the encoder's delay and padding.
  Mp3End Finish(ByteSink& out);

 private:
  Mp3End EncodeHeld(ByteSink& out);

  lame_global_struct* lame_ = nullptr;
  int channels_ = 0;
  std::size_t info_frame_offset_ = 0;  // after the tag
  std::vector<std::int16_t> portion_;  // kMp3PortionFrames frames
  std::size_t held_ = 0;               // frames in portion_
  std::vector<std::uint8_t> mp3_;      // the encoder's output of one call
};

}  // namespace media
