#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "converter/recording_kind_table.h"

namespace samplegen {

using converter::RecordLayout;

// The layouts of the 10-byte and the 22-byte records.
constexpr RecordLayout kTenByteRecords = converter::LayoutOfKind(converter::RecordingKind::kShortRecords80);
constexpr RecordLayout kTwentyTwoByteRecords = converter::LayoutOfKind(converter::RecordingKind::kLongRecords);

// One 10-byte 8 kbit/s frame, its parameters packed most significant bit
// first from byte 0 (as encoders emit it), as the record of five
// little-endian 16-bit words whose bits run from bit 15 of the first word.
void FrameToWordRecord(const std::uint8_t frame[10], std::uint8_t record[10]);

// A record of little-endian 16-bit words as the player stores it: the low
// bytes of all its words first, then their high bytes.
void StoreRecord(const std::uint8_t* record, std::size_t record_size, std::uint8_t* stored);

// A whole recording: a header whose first byte is `kind` (the rest zero),
// then the bitstream's records stored block by block. The last block's unused
// records and every block's spare bytes are zero. The bitstream must hold
// whole records; returns false (and leaves `recording` empty) otherwise.
bool PackRecording(std::uint8_t kind, const RecordLayout& layout,
                   const std::vector<std::uint8_t>& bitstream,
                   std::vector<std::uint8_t>* recording);

}  // namespace samplegen
