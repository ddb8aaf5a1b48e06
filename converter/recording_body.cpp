#include "converter/recording_body.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace converter {

namespace {

// The two record sizes the block loops are written for.
constexpr int kLongRecordSize = decoder::kSbsFormat.record_bytes;
constexpr int kShortRecordSize = decoder::kG729Format.record_bytes;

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

std::uint64_t RecordingBlocks(std::uint64_t size) {
  return size <= kRecordingHeaderSize ? 0 : (size - kRecordingHeaderSize) / kRecordingBlockSize;
}

std::uint64_t SkippedTrailingBytes(std::uint64_t recording_size) {
  return recording_size <= kRecordingHeaderSize ? 0 : (recording_size - kRecordingHeaderSize) % kRecordingBlockSize;
}

std::uint64_t DecodedFrames(RecordingKind kind, std::uint64_t recording_size) {
  const RecordingKindRow* row = RowOfKind(kind);
  if (!row || !row->extracted()) return 0;
  return RecordingBlocks(recording_size) * static_cast<std::uint64_t>(row->layout().records_per_block) *
         static_cast<std::uint64_t>(row->records.frames_per_record);
}

std::uint64_t DecodedAudioBytes(RecordingKind kind, std::uint64_t recording_size) {
  const RecordingKindRow* row = RowOfKind(kind);
  // 16-bit samples, a frame's worth for each frame.
  return row ? DecodedFrames(kind, recording_size) * static_cast<std::uint64_t>(row->records.frame() * 2) : 0;
}

void ReorderBlocks(const RecordLayout& layout, const std::uint8_t* stored, std::size_t count, std::uint8_t* words) {
  for (std::size_t b = 0; b < count; ++b) {
    const std::uint8_t* in = stored + b * kRecordingBlockSize;
    std::uint8_t* out = words + b * layout.words_per_block();
    if (layout.record_size == kLongRecordSize) {
      ReorderRecords<kLongRecordSize>(in, out, layout.records_per_block);
    } else {
      ReorderRecords<kShortRecordSize>(in, out, layout.records_per_block);
    }
  }
}

void ReorderBlockPairByPair(const RecordLayout& layout, const std::uint8_t* stored, std::uint8_t* words,
                            const std::function<void()>& after_pair) {
  for (int record = 0; record < layout.records_per_block; ++record) {
    const int offset = record * layout.record_size;
    if (layout.record_size == kLongRecordSize) {
      ReorderRecord<kLongRecordSize>(stored + offset, words + offset, after_pair);
    } else {
      ReorderRecord<kShortRecordSize>(stored + offset, words + offset, after_pair);
    }
  }
}

}  // namespace converter
