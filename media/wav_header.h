#pragma once
#include <cstdint>

namespace media {

constexpr int kWavHeaderSize = 44;

// The decoders' WAV: 16-bit mono samples at this rate.
constexpr int kWavSampleRate = 8000;
constexpr int kWavBytesPerSecond = 2 * kWavSampleRate;

// Header of a 16-bit mono PCM WAV file at kWavSampleRate with `data_size`
// bytes of samples.
void BuildWavHeader(uint32_t data_size, uint8_t header[kWavHeaderSize]);

// Puts n samples at `bytes` as the WAV stores them (16-bit little-endian);
// returns the end.
uint8_t* PutWavSamples(const int16_t* pcm, int n, uint8_t* bytes);

// Data size announced for an input of `input_size` bytes: whole records
// only, capped so that the RIFF size still fits its 32-bit field.
uint32_t WavDataSize(uint64_t input_size, int record_bytes, int pcm_bytes_per_record);

}  // namespace media
