#pragma once
// The player's recording files, in one table: what the first byte of a file
// says it holds, which program decodes it, how the records of the kinds that
// are extracted lie in its 512-byte blocks, and what the web page calls them.
// The converters, the web page's module and the sample maker all read them
// from here.
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "converter/converter_texts.h"
#include "decoder/frame_format.h"

namespace converter {

// What a recording holds: kinds handed whole to merlin, kinds of 10-byte
// records extracted for osprey, the kind of 22-byte records extracted for
// kestrel, and anything we cannot convert. The web page knows the kinds by
// their positions here (0 to 5), which are not their first bytes.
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
  // The dialog's extraction hands a waiting window message over after each
  // byte pair: the long extraction of the 10-byte records keeps the windows
  // alive.
  bool yields_to_windows;
  // The web page's name of a kind it converts (by its bit rate); none for
  // the kinds it refuses.
  std::optional<ConverterText> web_name;

  constexpr bool extracted() const { return records.record_bytes != 0; }
  constexpr RecordLayout layout() const {
    return {records.record_bytes, static_cast<int>(kRecordingBlockSize) / records.record_bytes};
  }
};

// The rows of one decoder lie together, in the order the converter looks
// for the decoder programs.
inline constexpr RecordingKindRow kRecordingKinds[] = {
    {0x80, RecordingKind::kShortRecords80, "osprey", decoder::kG729Format, true, ConverterText::kWebKindShort},
    {0x81, RecordingKind::kShortRecords81, "osprey", decoder::kG729Format, true, ConverterText::kWebKindShort},
    {0x40, RecordingKind::kLongRecords, "kestrel", decoder::kSbsFormat, false, ConverterText::kWebKindLong},
    {0x41, RecordingKind::kLongRecords, "kestrel", decoder::kSbsFormat, false, ConverterText::kWebKindLong},
    {0x05, RecordingKind::kWhole05, "merlin", {}, false, std::nullopt},
    {0x04, RecordingKind::kWhole04, "merlin", {}, false, std::nullopt},
    {0x03, RecordingKind::kWhole03, "merlin", {}, false, std::nullopt},
};

// The decoder programs, each once, in the order the converter looks for
// them.
inline std::vector<const char*> DecoderPrograms() {
  std::vector<const char*> programs;
  for (const RecordingKindRow& row : kRecordingKinds) {
    if (programs.empty() || std::strcmp(programs.back(), row.decoder) != 0) programs.push_back(row.decoder);
  }
  return programs;
}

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
