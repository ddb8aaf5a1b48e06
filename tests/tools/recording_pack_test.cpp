#include "tools/samplegen/recording_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/tools/extract_by_rule.h"

namespace {

using converter::RecordLayout;
using samplegen::kTenByteRecords;
using samplegen::kTwentyTwoByteRecords;
using Bytes = std::vector<std::uint8_t>;

struct StoreCase {
  RecordLayout layout;
  Bytes stored;  // the record as the player keeps it in the block
};

// A record whose words are 0xA1 0x01, 0xA2 0x02, ... (high, low) is stored
// with its low bytes first: 0x01 0x02 ... then 0xA1 0xA2 ...
TEST(RecordingPack, StoresLowBytesThenHighBytesInTheFirstBlock) {
  const StoreCase cases[] = {
      {kTwentyTwoByteRecords, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                               0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB}},
      {kTenByteRecords, {0x01, 0x02, 0x03, 0x04, 0x05, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}},
  };
  for (const StoreCase& c : cases) {
    Bytes bitstream;
    for (int i = 0; i < c.layout.record_size / 2; ++i) {
      bitstream.push_back(static_cast<std::uint8_t>(0x01 + i));
      bitstream.push_back(static_cast<std::uint8_t>(0xA1 + i));
    }
    Bytes recording;
    ASSERT_TRUE(samplegen::PackRecording(0x41, c.layout, bitstream, &recording));
    ASSERT_EQ(recording.size(), 1024u);
    EXPECT_EQ(recording[0], 0x41);
    EXPECT_EQ(Bytes(recording.begin() + 512, recording.begin() + 512 + c.stored.size()), c.stored)
        << "record size " << c.layout.record_size;
  }
}

// Several blocks, the last one partly filled: extraction by the reader's rule
// gives the bitstream back, followed by zero records up to the block's end,
// and the spare bytes of every block stay zero.
TEST(RecordingPack, ExtractionGivesTheBitstreamBackOverManyBlocks) {
  for (const RecordLayout& layout : {kTenByteRecords, kTwentyTwoByteRecords}) {
    const std::size_t records = 3 * layout.records_per_block + 7;
    Bytes bitstream(records * layout.record_size);
    std::uint32_t x = 12345;
    for (std::uint8_t& b : bitstream) {
      x = x * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(x >> 24);
    }
    Bytes recording;
    ASSERT_TRUE(samplegen::PackRecording(0x80, layout, bitstream, &recording));
    ASSERT_EQ(recording.size(), 512u + 4 * 512u);

    Bytes expected = bitstream;
    expected.resize(4 * layout.records_per_block * layout.record_size, 0);
    EXPECT_EQ(ExtractByRule(recording, layout.record_size, layout.records_per_block), expected);
    const std::size_t used = layout.records_per_block * layout.record_size;
    for (std::size_t block = 0; block < 4; ++block) {
      for (std::size_t at = used; at < 512; ++at) {
        EXPECT_EQ(recording[512 + block * 512 + at], 0) << "block " << block << " byte " << at;
      }
    }
  }
}

TEST(RecordingPack, RefusesAPartRecordAndPacksAnEmptyStreamAsHeaderOnly) {
  Bytes recording;
  EXPECT_FALSE(samplegen::PackRecording(0x40, kTwentyTwoByteRecords, Bytes(23), &recording));
  EXPECT_TRUE(recording.empty());
  ASSERT_TRUE(samplegen::PackRecording(0x40, kTwentyTwoByteRecords, Bytes(), &recording));
  EXPECT_EQ(recording.size(), 512u);
}

// The record's bits, read from bit 15 of word 0 down to bit 0 of word 4, are
// the frame's bits read most significant first from byte 0.
TEST(RecordingPack, FrameBitsRunFromBit15OfTheFirstWord) {
  const std::uint8_t frame[10] = {0x80, 0x01, 0x7E, 0xC3, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x78};
  std::uint8_t record[10];
  samplegen::FrameToWordRecord(frame, record);
  for (int bit = 0; bit < 80; ++bit) {
    const int word = record[2 * (bit / 16)] | record[2 * (bit / 16) + 1] << 8;
    const int from_word = word >> (15 - bit % 16) & 1;
    const int from_frame = frame[bit / 8] >> (7 - bit % 8) & 1;
    EXPECT_EQ(from_word, from_frame) << "bit " << bit;
  }
}

}  // namespace
