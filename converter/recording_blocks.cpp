#include "converter/recording_blocks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace converter {

namespace {

const RecordLayout kLongRecords = {22, 23};
const RecordLayout kShortRecords = {10, 51};

// Stored records keep the low bytes of all their words first, then the high
// bytes; the bitstream wants each word little-endian in turn. after_pair runs
// once each pair is in place.
template <int kRecordSize, typename AfterPair>
void ReorderRecord(const std::uint8_t* in, std::uint8_t* out, AfterPair after_pair) {
  constexpr int kWords = kRecordSize / 2;
  for (int i = 0; i < kWords; ++i) {
    out[2 * i] = in[i];
    out[2 * i + 1] = in[i + kWords];
    after_pair();
  }
}

#if defined(__SSE2__)
// The same with whole vector loads and stores: they reach past the record, by
// up to 6 bytes on the output side and 5 on the input side, so the caller
// keeps them within the block (the next record's room is rewritten after).
template <int kRecordSize>
void ReorderRecordWide(const std::uint8_t* in, std::uint8_t* out) {
  constexpr int kWords = kRecordSize / 2;
  static_assert(kWords == 11 || kWords == 5, "one or two vectors of words");
  if (kWords == 11) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + kWords));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(low, high));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(low, high));
  } else {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + kWords));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(low, high));
  }
}
#endif

// The records of one block go from `stored` to `words`; its spare bytes are
// left out.
template <int kRecordSize>
void ReorderRecords(const std::uint8_t* stored, std::uint8_t* words, int records) {
  int record = 0;
#if defined(__SSE2__)
  // All but the last record, whose wide reach would leave the block.
  for (; record + 1 < records; ++record) {
    ReorderRecordWide<kRecordSize>(stored + record * kRecordSize, words + record * kRecordSize);
  }
#endif
  for (; record < records; ++record) {
    ReorderRecord<kRecordSize>(stored + record * kRecordSize, words + record * kRecordSize, [] {});
  }
}

}  // namespace

RecordingKind KindOfByte(int kind_byte) {
  switch (kind_byte) {
    case 0x05: return RecordingKind::kWhole05;
    case 0x04: return RecordingKind::kWhole04;
    case 0x03: return RecordingKind::kWhole03;
    case 0x80: return RecordingKind::kShortRecords80;
    case 0x81: return RecordingKind::kShortRecords81;
    case 0x40:
    case 0x41: return RecordingKind::kLongRecords;
    default: return RecordingKind::kUnsupported;
  }
}

const RecordLayout* LayoutOfKind(RecordingKind kind) {
  switch (kind) {
    case RecordingKind::kLongRecords: return &kLongRecords;
    case RecordingKind::kShortRecords80:
    case RecordingKind::kShortRecords81: return &kShortRecords;
    default: return nullptr;
  }
}

std::uint64_t RecordingBlocks(std::uint64_t size) {
  return size <= kRecordingHeaderSize ? 0 : (size - kRecordingHeaderSize) / kRecordingBlockSize;
}

std::uint64_t SkippedTrailingBytes(std::uint64_t recording_size) {
  return recording_size <= kRecordingHeaderSize ? 0 : (recording_size - kRecordingHeaderSize) % kRecordingBlockSize;
}

std::uint64_t DecodedAudioBytes(RecordingKind kind, std::uint64_t recording_size) {
  const RecordLayout* layout = LayoutOfKind(kind);
  if (!layout) return 0;
  // kestrel: two 20 ms frames a record; osprey: one 10 ms frame a record.
  const std::uint64_t record_bytes = kind == RecordingKind::kLongRecords ? 2 * 160 * 2 : 80 * 2;
  return RecordingBlocks(recording_size) * static_cast<std::uint64_t>(layout->records_per_block) * record_bytes;
}

std::uint64_t DecodedFrames(RecordingKind kind, std::uint64_t recording_size) {
  const RecordLayout* layout = LayoutOfKind(kind);
  if (!layout) return 0;
  const std::uint64_t frames_per_record = kind == RecordingKind::kLongRecords ? 2 : 1;
  return RecordingBlocks(recording_size) * static_cast<std::uint64_t>(layout->records_per_block) * frames_per_record;
}

void ReorderBlocks(const RecordLayout& layout, const std::uint8_t* stored, std::size_t count, std::uint8_t* words) {
  for (std::size_t b = 0; b < count; ++b) {
    const std::uint8_t* in = stored + b * kRecordingBlockSize;
    std::uint8_t* out = words + b * layout.words_per_block();
    if (layout.record_size == kLongRecords.record_size) {
      ReorderRecords<22>(in, out, layout.records_per_block);
    } else {
      ReorderRecords<10>(in, out, layout.records_per_block);
    }
  }
}

void ReorderBlockPairByPair(const RecordLayout& layout, const std::uint8_t* stored, std::uint8_t* words,
                            const std::function<void()>& after_pair) {
  for (int record = 0; record < layout.records_per_block; ++record) {
    const int offset = record * layout.record_size;
    if (layout.record_size == kLongRecords.record_size) {
      ReorderRecord<22>(stored + offset, words + offset, after_pair);
    } else {
      ReorderRecord<10>(stored + offset, words + offset, after_pair);
    }
  }
}

}  // namespace converter
