// The MP3 encoder's WAV reader takes any file a user hands it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "media/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t at = 0;
  media::WavReader reader([&](void* buffer, size_t want) {
    const size_t n = std::min(want, size - at);
    std::memcpy(buffer, data + at, n);
    at += n;
    return n;
  });
  if (!reader.ReadHeader().ok) return 0;
  int16_t samples[2 * 256];
  while (reader.ReadFrames(samples, 256) > 0) {
  }
  return 0;
}
