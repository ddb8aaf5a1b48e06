// The decoders' WAV: its header, sized for the records before the first
// sample, and its samples.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/wav_header.h"
#include "media/wav_writer.h"
#include "tests/media/collecting_sink.h"

namespace {

TEST(WavDataSize, WholeRecordsWithinTheSizeFields) {
  EXPECT_EQ(media::WavDataSize(506, 22, 640), 14720u);
  EXPECT_EQ(media::WavDataSize(21, 22, 640), 0u);
  // Past about 6.7 million records the announced size stops at the largest
  // whole-record size whose RIFF size (data + 36) still fits 32 bits.
  const std::uint32_t capped = media::WavDataSize(22ull * 100000000, 22, 640);
  EXPECT_EQ(capped % 640, 0u);
  EXPECT_LE(std::uint64_t{capped} + 36, 0xFFFFFFFFull);
  EXPECT_GT(std::uint64_t{capped} + 36 + 640, 0xFFFFFFFFull);
}

// The header announces what the records decode to; the samples follow as
// 16-bit little-endian words, in writes of a bounded size.
TEST(WavWriter, HeaderForTheRecordsThenTheSamples) {
  CollectingSink sink;
  media::WavWriter wav(sink);
  ASSERT_TRUE(wav.WriteHeader(decoder::kG729Format, 10 * 1000 + 9));
  std::uint8_t header[media::kWavHeaderSize];
  media::BuildWavHeader(1000 * 160, header);
  EXPECT_EQ(sink.bytes, std::string(reinterpret_cast<const char*>(header), sizeof header));

  std::vector<std::int16_t> samples(100000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 7 - 30000);
  ASSERT_TRUE(wav.Put(samples.data(), samples.size()));
  ASSERT_EQ(sink.bytes.size(), sizeof header + 2 * samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto lo = static_cast<std::uint8_t>(sink.bytes[sizeof header + 2 * i]);
    const auto hi = static_cast<std::uint8_t>(sink.bytes[sizeof header + 2 * i + 1]);
    ASSERT_EQ(static_cast<std::int16_t>(lo | hi << 8), samples[i]) << i;
  }
  EXPECT_LT(sink.largest_write, 2 * samples.size());
}

}  // namespace
