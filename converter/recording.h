#pragma once
#include <string>

#include "converter/conversion_ui.h"

namespace converter {

// What a recording holds, decided by its first byte. 0-2 are handed whole to
// merlin, 3-4 (10-byte records) are extracted for osprey, 5 (22-byte records)
// for kestrel, and 6 is anything we cannot convert.
enum RecordingKind {
  kKindWhole05 = 0,
  kKindWhole04 = 1,
  kKindWhole03 = 2,
  kKindShortRecords80 = 3,
  kKindShortRecords81 = 4,
  kKindLongRecords = 5,
  kKindUnsupported = 6,
};

// Whether a recording can be read at all, learnt before it is opened (a FIFO
// would block the opener).
enum class RecordingAccess {
  kReadable,
  kNotRegular,  // a folder, a device, a FIFO
  kInUse,       // another program holds it
  kUnreadable,  // the reason is in the last error code
};
RecordingAccess CheckRecordingFile(const std::string& recording_path);

// The kind of a recording; an unreadable or empty file is kKindUnsupported.
// Shows nothing.
RecordingKind DetectRecordingKind(const std::string& recording_path);

enum ExtractResult {
  kExtractDone = 0,
  kExtractCannotOpenRecording = -1,
  kExtractCannotCreateBitstream = -2,
  // A read or write failed inside the block loop; the user has been told.
  kExtractFileError = -3,
  kExtractWrongKind = -4,
  // The user asked the run to stop; the bitstream file is incomplete.
  kExtractStopped = -5,
};

// The bytes at the end of a recording that make no whole block and are not
// converted.
std::uint64_t SkippedTrailingBytes(std::uint64_t recording_size);

// Rewrites the coded records of a recording of kind 3, 4 or 5 into a
// bitstream file of little-endian words, block by block, behind the
// extraction box. Both files are held without sharing while it runs.
int ExtractBitstream(const std::string& recording_path, const std::string& bitstream_path,
                     const std::string& stage_text, ConversionUi& ui);

}  // namespace converter
