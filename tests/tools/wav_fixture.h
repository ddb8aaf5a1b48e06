/*
 * MakeWav turns a WavFixture into a whole RIFF/WAVE file. It builds the format chunk and the
 * little-endian sample bytes first, places the chunks in the order the fixture asks, then wraps
 * them in the RIFF header. Default fields give plain 8000 Hz mono 16-bit PCM.
 */
#pragma once
// Builds small WAV files for the tests, with every header field open to abuse.
#include <cstdint>
#include <string>
#include <vector>

struct WavFixture {
  std::uint16_t format_tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t sample_rate = 8000;
  std::uint16_t bits = 16;
  bool extensible = false;                 // the 40-byte format chunk, PCM sub-format
  std::vector<std::int16_t> samples;       // interleaved
  // Left at kExact, this field is replaced by the true byte count; any other value is written
  // unchanged.
  std::uint32_t data_size_field = kExact;  // what the data chunk's size field says
  std::string chunk_before_fmt;            // an extra chunk's body, "" for none
  std::string chunk_after_data;            // likewise, after the samples
  bool data_before_fmt = false;

  static constexpr std::uint32_t kExact = 0x12345678;  // the true size
};

inline void PutLe(std::vector<std::uint8_t>* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutChunk(std::vector<std::uint8_t>* out, const char* id, const std::string& body) {
  out->insert(out->end(), id, id + 4);
  PutLe(out, static_cast<std::uint32_t>(body.size()), 4);
  out->insert(out->end(), body.begin(), body.end());
  // An odd body gets a zero pad byte that the size field does not count, as RIFF keeps chunks on
  // even offsets.
  if (body.size() % 2) out->push_back(0);
}

inline std::vector<std::uint8_t> MakeWav(const WavFixture& w) {
  std::vector<std::uint8_t> fmt;
  PutLe(&fmt, w.extensible ? 0xFFFE : w.format_tag, 2);
  PutLe(&fmt, w.channels, 2);
  PutLe(&fmt, w.sample_rate, 4);
  // Byte rate and block align follow from the other fields: 8000 Hz mono 16-bit gives 16000 and 2.
  PutLe(&fmt, w.sample_rate * w.channels * w.bits / 8, 4);
  PutLe(&fmt, w.channels * w.bits / 8, 2);
  PutLe(&fmt, w.bits, 2);
  if (w.extensible) {
    // The 22 counts what follows: valid bits (2), channel mask (4), sub-format tag (2) and 14
    // further bytes.
    PutLe(&fmt, 22, 2);
    PutLe(&fmt, w.bits, 2);
    PutLe(&fmt, 0, 4);
    PutLe(&fmt, w.format_tag, 2);
    const std::uint8_t guid_rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), guid_rest, guid_rest + 14);
  }
  std::vector<std::uint8_t> data;
  for (std::int16_t s : w.samples) PutLe(&data, static_cast<std::uint16_t>(s), 2);

  std::vector<std::uint8_t> body;
  body.insert(body.end(), {'W', 'A', 'V', 'E'});
  if (!w.chunk_before_fmt.empty()) PutChunk(&body, "LIST", w.chunk_before_fmt);
  auto put_data = [&] {
    // Written by hand rather than through PutChunk, so the size field can disagree with the bytes
    // that follow it.
    body.insert(body.end(), {'d', 'a', 't', 'a'});
    PutLe(&body, w.data_size_field == WavFixture::kExact ? static_cast<std::uint32_t>(data.size())
                                                          : w.data_size_field, 4);
    body.insert(body.end(), data.begin(), data.end());
  };
  if (w.data_before_fmt) put_data();
  PutChunk(&body, "fmt ", std::string(fmt.begin(), fmt.end()));
  if (!w.data_before_fmt) put_data();
  if (!w.chunk_after_data.empty()) PutChunk(&body, "LIST", w.chunk_after_data);

  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: the file's length minus 8.
  PutLe(&file, static_cast<std::uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A tone with some noise, `frames` frames of `channels` samples.
inline std::vector<std::int16_t> TestSignal(std::size_t frames, int channels) {
  std::vector<std::int16_t> samples;
  std::uint32_t x = 1;
  for (std::size_t i = 0; i < frames * channels; ++i) {
    x = x * 1103515245u + 12345u;
    // A 40-frame sawtooth from -16000 to 15200, halved, plus noise of -2048 to 2047 keeps every
    // sample within int16.
    const int tone = static_cast<int>((i / channels) % 40) * 800 - 16000;
    samples.push_back(static_cast<std::int16_t>(tone / 2 + static_cast<int>(x >> 20) - 2048));
  }
  return samples;
}
