#pragma once
#include <cstdint>
#include <string>

#include "converter/conversion_ui.h"

namespace converter {

// What a recording holds, decided by its first byte: kinds handed whole to
// merlin, kinds of 10-byte records extracted for osprey, the kind of 22-byte
// records extracted for kestrel, and anything we cannot convert.
enum class RecordingKind {
  kWhole05,
  kWhole04,
  kWhole03,
  kShortRecords80,
  kShortRecords81,
  kLongRecords,
  kUnsupported,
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

// The kind of a recording; an unreadable or empty file is kUnsupported.
// Shows nothing.
RecordingKind DetectRecordingKind(const std::string& recording_path);

enum class ExtractResult {
  kDone,
  kCannotOpenRecording,
  kCannotCreateBitstream,
  // A read or write failed inside the block loop; the user has been told.
  kFileError,
  kWrongKind,
  // The user asked the run to stop; the bitstream file is incomplete.
  kStopped,
};

// The bytes at the end of a recording that make no whole block and are not
// converted.
std::uint64_t SkippedTrailingBytes(std::uint64_t recording_size);

// The size of the samples that the decoder of an extracted kind (3, 4, 5)
// makes of a recording of `recording_size` bytes: 8000 16-bit samples a
// second from its whole blocks. 0 for the other kinds.
std::uint64_t DecodedAudioBytes(RecordingKind kind, std::uint64_t recording_size);

// The most samples a WAV file can hold: its RIFF size, 36 bytes more, is a
// 32-bit number.
const std::uint64_t kMostWavAudioBytes = 0xFFFFFFFFull - 36;

// Rewrites the coded records of a recording of kind 3, 4 or 5 into a
// bitstream file of little-endian words, block by block, behind the
// extraction box. Both files are held without sharing while it runs.
ExtractResult ExtractBitstream(const std::string& recording_path, const std::string& bitstream_path,
                     const std::string& stage_text, ConversionUi& ui);

}  // namespace converter
