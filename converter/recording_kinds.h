#pragma once
// The player's recording files, in one table: what the first byte of a file
// says it holds, which program decodes it, and how the records of the kinds
// that are extracted lie in its 512-byte blocks. The converters, the web
// page's module and the sample maker all read them from here.
#include <cstddef>

#include "decoder/frame_format.h"

namespace converter {

// What a recording holds: kinds handed whole to merlin, kinds of 10-byte
// records extracted for osprey, the kind of 22-byte records extracted for
// kestrel, and anything we cannot convert. The web page knows the kinds by
// these numbers (0 to 5).
enum class RecordingKind {
  kWhole05,
  kWhole04,
  kWhole03,
  kShortRecords80,
  kShortRecords81,
  kLongRecords,
  kUnsupported,
};

// The extensions of recording files, without their dot.
inline constexpr const char* kRecordingExtensions[] = {"act", "rcd", "rec"};

// The decoder programs, in the order the converter looks for them.
inline constexpr const char* kDecoderPrograms[] = {"osprey", "kestrel", "merlin"};

constexpr std::size_t kRecordingHeaderSize = 512;
constexpr std::size_t kRecordingBlockSize = 512;

// How the stored records of an extracted kind fill a block.
struct RecordLayout {
  int record_size;        // bytes of one stored record
  int records_per_block;  // the spare bytes after them are dropped

  // Bytes of bitstream a block gives.
  constexpr std::size_t words_per_block() const { return static_cast<std::size_t>(record_size * records_per_block); }
};

struct RecordingKindRow {
  int kind_byte;
  RecordingKind kind;
  const char* decoder;  // the program that decodes it
  // The frames of the records extracted into the decoder's bitstream; none
  // (no record bytes) where the recording goes to its decoder whole.
  decoder::FrameFormat records;

  constexpr bool extracted() const { return records.record_bytes != 0; }
  constexpr RecordLayout layout() const {
    return {records.record_bytes, static_cast<int>(kRecordingBlockSize) / records.record_bytes};
  }
};

inline constexpr RecordingKindRow kRecordingKinds[] = {
    {0x05, RecordingKind::kWhole05, "merlin", {}},
    {0x04, RecordingKind::kWhole04, "merlin", {}},
    {0x03, RecordingKind::kWhole03, "merlin", {}},
    {0x80, RecordingKind::kShortRecords80, "osprey", decoder::kG729Format},
    {0x81, RecordingKind::kShortRecords81, "osprey", decoder::kG729Format},
    {0x40, RecordingKind::kLongRecords, "kestrel", decoder::kSbsFormat},
    {0x41, RecordingKind::kLongRecords, "kestrel", decoder::kSbsFormat},
};

// The row of a first byte; null for a byte of no kind, and for a file
// without one (-1).
constexpr const RecordingKindRow* RowOfByte(int kind_byte) {
  for (const RecordingKindRow& row : kRecordingKinds) {
    if (row.kind_byte == kind_byte) return &row;
  }
  return nullptr;
}

// The row of a kind (its first byte's, when two bytes name it); null for
// kUnsupported.
constexpr const RecordingKindRow* RowOfKind(RecordingKind kind) {
  for (const RecordingKindRow& row : kRecordingKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

constexpr RecordingKind KindOfByte(int kind_byte) {
  const RecordingKindRow* row = RowOfByte(kind_byte);
  return row ? row->kind : RecordingKind::kUnsupported;
}

// The layout of a kind whose records are extracted.
constexpr RecordLayout LayoutOfKind(RecordingKind kind) { return RowOfKind(kind)->layout(); }

}  // namespace converter
