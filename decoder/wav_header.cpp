/*
 * Builds the 44-byte header of a mono 16-bit PCM WAV file and sizes its data from the input
 * length.
 */
#include "decoder/wav_header.h"

#include <cstring>

namespace decoder {
namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

void BuildWavHeader(uint32_t data_size, uint8_t h[kWavHeaderSize]) {
  std::memcpy(h, "RIFF", 4);
  // The RIFF size counts everything after its own field: the data plus the header's remaining 36
  // bytes.
  Put32(h + 4, data_size + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, 1);
  Put32(h + 24, kWavSampleRate);
  Put32(h + 28, kWavBytesPerSecond);
  Put16(h + 32, 2);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data_size);
}

uint32_t WavDataSize(uint64_t input_size, int record_bytes, int pcm_bytes_per_record) {
  // This is the largest whole number of PCM records that still leaves room for the 36 bytes
  // without wrapping 32 bits.
  const uint64_t limit = (0xFFFFFFFFull - 36) / pcm_bytes_per_record * pcm_bytes_per_record;
  // A trailing partial record is dropped: 45 input bytes at 22 bytes a record count as 2 records.
  const uint64_t size = input_size / record_bytes * pcm_bytes_per_record;
  return static_cast<uint32_t>(size < limit ? size : limit);
}

}  // namespace decoder
