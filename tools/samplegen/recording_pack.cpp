/*
 * Turns a bitstream of fixed-size records into a recording file. Each record is stored with its
 * words' low bytes first and then their high bytes, at its slot in a fixed-size block after a
 * zeroed header.
 */
#include "tools/samplegen/recording_pack.h"

using converter::kRecordingBlockSize;
using converter::kRecordingHeaderSize;

namespace samplegen {

// Swaps each byte pair: frame bytes {A, B, C, D, ...} become {B, A, D, C, ...}.
void FrameToWordRecord(const std::uint8_t frame[10], std::uint8_t record[10]) {
  // Word i carries frame bytes 2i (high) and 2i + 1 (low); little-endian
  // puts the low byte first.
  for (std::size_t i = 0; i < 10; i += 2) {
    record[i] = frame[i + 1];
    record[i + 1] = frame[i];
  }
}

void StoreRecord(const std::uint8_t* record, std::size_t record_size, std::uint8_t* stored) {
  const std::size_t words = record_size / 2;
  // For a 10-byte record there are 5 words: stored gets record bytes 0, 2, 4, 6, 8 and then 1, 3,
  // 5, 7, 9.
  for (std::size_t i = 0; i < words; ++i) {
    stored[i] = record[2 * i];
    stored[words + i] = record[2 * i + 1];
  }
}

bool PackRecording(std::uint8_t kind, const RecordLayout& layout,
                   const std::vector<std::uint8_t>& bitstream,
                   std::vector<std::uint8_t>* recording) {
  recording->clear();
  // An empty bitstream passes this check and yields a header with no blocks.
  if (bitstream.size() % layout.record_size != 0) return false;
  const std::size_t records = bitstream.size() / layout.record_size;
  // Rounds up, so a part-filled last block still gets space: with 12 records per block, 25 records
  // need 3 blocks.
  const std::size_t blocks = (records + layout.records_per_block - 1) / layout.records_per_block;
  // The zero fill leaves unused slots and every block's spare bytes as zero.
  recording->assign(kRecordingHeaderSize + blocks * kRecordingBlockSize, 0);
  (*recording)[0] = kind;
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t block = r / layout.records_per_block;
    const std::size_t slot = r % layout.records_per_block;
    StoreRecord(bitstream.data() + r * layout.record_size, layout.record_size,
                recording->data() + kRecordingHeaderSize + block * kRecordingBlockSize +
                    slot * layout.record_size);
  }
  return true;
}

}  // namespace samplegen
