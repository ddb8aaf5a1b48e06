#pragma once
#include <string>

#include "converter/conversion_ui.h"
#include "converter/recording_body.h"

namespace converter {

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

// Rewrites the coded records of a recording of an extracted kind (first
// byte 0x80, 0x81, 0x40 or 0x41) into a bitstream file of little-endian
// words, block by block, behind the extraction box. Both files are held
// without sharing while it runs.
ExtractResult ExtractBitstream(const std::string& recording_path, const std::string& bitstream_path,
                     const std::string& stage_text, ConversionUi& ui);

}  // namespace converter
