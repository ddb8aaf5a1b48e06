#pragma once
#include <cstddef>
#include <cstdint>

namespace media {

// Where 16-bit samples go as they are made: a WAV, the MP3 encoder.
class PcmSink {
 public:
  virtual ~PcmSink() = default;
  // Takes `count` samples (interleaved when there are two channels); false
  // when they could not be passed on.
  virtual bool Put(const std::int16_t* samples, std::size_t count) = 0;
};

}  // namespace media
