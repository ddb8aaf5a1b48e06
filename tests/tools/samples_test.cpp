// The committed sample recordings, checked against the reader's extraction
// rule: the converter must get back exactly the frames they were made from.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "tests/common/test_folder.h"
#include "tests/tools/extract_by_rule.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path) {
  EXPECT_TRUE(platform::IsReadableFile(path)) << "cannot open " << path;
  const std::string content = ReadFile(path);
  return Bytes(content.begin(), content.end());
}

TEST(Samples, FourPointFourKbitRecordingHoldsTheSteadyVoicedBitstream) {
  const Bytes recording = ReadBytes(KIT_SOURCE_DIR "/samples/steady-voiced-4k4.rec");
  const Bytes sbs = ReadBytes(KIT_SOURCE_DIR "/tests/decoder/vectors/steady_voiced.sbs");
  ASSERT_EQ(recording.size(), 512u + 44 * 512u);
  EXPECT_EQ(recording[0], 0x40);

  Bytes expected = sbs;
  expected.resize(44 * 23 * 22, 0);  // the last block's 12 unused records are zero
  EXPECT_EQ(ExtractByRule(recording, 22, 23), expected);
}

// The pitch parity bit of an 8 kbit/s frame: one plus the six high bits of
// the first subframe's 8-bit delay index, modulo two.
int PitchParityError(const std::uint8_t* record) {
  auto bits = [record](int from, int count) {
    int value = 0;
    for (int bit = from; bit < from + count; ++bit) {
      const int word = record[2 * (bit / 16)] | record[2 * (bit / 16) + 1] << 8;
      value = value << 1 | (word >> (15 - bit % 16) & 1);
    }
    return value;
  };
  const int delay = bits(18, 8);
  int sum = 1 + bits(26, 1);
  for (int i = 2; i < 8; ++i) sum += delay >> i & 1;
  return sum & 1;
}

// Any slip in the byte order would break the parity of about half the frames.
TEST(Samples, SpeechRecordingYieldsWholeEncoderFrames) {
  const Bytes recording = ReadBytes(KIT_SOURCE_DIR "/samples/speech-8k.rec");
  ASSERT_GE(recording.size(), 1024u);
  ASSERT_EQ(recording.size() % 512, 0u);
  EXPECT_EQ(recording[0], 0x80);

  const Bytes frames = ExtractByRule(recording, 10, 51);
  ASSERT_EQ(frames.size(), (recording.size() - 512) / 512 * 510);
  std::set<Bytes> distinct;
  for (std::size_t at = 0; at < frames.size(); at += 10) {
    EXPECT_EQ(PitchParityError(&frames[at]), 0) << "frame " << at / 10;
    distinct.insert(Bytes(frames.begin() + at, frames.begin() + at + 10));
  }
  EXPECT_GT(distinct.size(), frames.size() / 10 / 2) << "the sample should be speech, not silence";
}

}  // namespace
