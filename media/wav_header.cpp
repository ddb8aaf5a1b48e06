/*
 * Lays out 16-bit samples and a 44-byte canonical WAV header, both little-endian, for mono PCM.
 */
#include "media/wav_header.h"

#include <cstring>

#include "platform/little_endian.h"

namespace media {

using platform::PutLe16;
using platform::PutLe32;

uint8_t* PutWavSamples(const int16_t* pcm, int n, uint8_t* bytes) {
  for (int i = 0; i < n; ++i, bytes += 2) PutLe16(bytes, static_cast<uint16_t>(pcm[i]));
  return bytes;
}

void BuildWavHeader(uint32_t data_size, uint8_t h[kWavHeaderSize]) {
  std::memcpy(h, "RIFF", 4);
  // The RIFF size counts everything after its own field: the data plus the 36 header bytes that
  // follow.
  PutLe32(h + 4, data_size + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe32(h + 16, 16);
  // In order: the PCM format tag, one channel, the rate, the byte rate, a 2-byte block and 16 bits
  // per sample.
  PutLe16(h + 20, 1);
  PutLe16(h + 22, 1);
  PutLe32(h + 24, kWavSampleRate);
  PutLe32(h + 28, kWavBytesPerSecond);
  PutLe16(h + 32, 2);
  PutLe16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutLe32(h + 40, data_size);
}

uint32_t WavDataSize(uint64_t input_size, int record_bytes, int pcm_bytes_per_record) {
  // The limit is the largest whole number of records' samples that keeps the RIFF size within 32
  // bits.
  const uint64_t limit = (0xFFFFFFFFull - 36) / pcm_bytes_per_record * pcm_bytes_per_record;
  // Partial records are dropped: 1005 input bytes in 10-byte records, at 160 bytes of samples per
  // record, give 16000 bytes.
  const uint64_t size = input_size / record_bytes * pcm_bytes_per_record;
  return static_cast<uint32_t>(size < limit ? size : limit);
}

}  // namespace media
