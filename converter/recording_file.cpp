#include "converter/recording_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "platform/file_ops.h"
#include "platform/system_info.h"

namespace converter {

namespace {

const std::size_t kChunkBlocks = 128;

// Only the kinds that yield to windows hand messages over; a block that
// starts with none waiting goes without asking at every pair.
void ReorderChunk(const RecordingKindRow& row, const std::uint8_t* stored, std::size_t count, std::uint8_t* words,
                  ConversionUi& ui) {
  const RecordLayout layout = row.layout();
  for (std::size_t b = 0; b < count; ++b) {
    const std::uint8_t* block = stored + b * kRecordingBlockSize;
    std::uint8_t* block_words = words + b * layout.words_per_block();
    if (row.yields_to_windows && ui.MessageWaiting()) {
      ReorderBlockPairByPair(layout, block, block_words, [&ui] { ui.PumpOneMessage(); });
    } else {
      ReorderBlocks(layout, block, 1, block_words);
    }
  }
}

// What failed on which file, with the system's reason when there is one.
std::string FileErrorText(const char* what, const std::string& path, std::uint32_t error) {
  std::string text = std::string(what) + " " + path;
  if (error != 0) text += ": " + platform::ErrorMessageText(error);
  return text;
}

}  // namespace

RecordingAccess CheckRecordingFile(const std::string& recording_path) {
  platform::FileKind kind = platform::FileKind::kMissing;
  if (!platform::GetFileKind(recording_path, &kind)) return RecordingAccess::kUnreadable;
  // A missing file keeps the code of the failed look-up.
  if (kind == platform::FileKind::kMissing) return RecordingAccess::kUnreadable;
  if (kind == platform::FileKind::kFolder || kind == platform::FileKind::kOther) return RecordingAccess::kNotRegular;
  // Held as the extraction will hold it: a recording that another program
  // holds in any way is named now, not half-way through its conversion.
  platform::ScopedFile file(platform::OpenFile(recording_path, "rb", platform::Share::kNone));
  if (file) return RecordingAccess::kReadable;
  return platform::IsInUseError(platform::LastErrorCode()) ? RecordingAccess::kInUse : RecordingAccess::kUnreadable;
}

RecordingKind DetectRecordingKind(const std::string& recording_path) {
  platform::ScopedFile file(platform::OpenFile(recording_path, "rb", platform::Share::kReadWrite));
  if (!file) return RecordingKind::kUnsupported;
  return KindOfByte(std::fgetc(file.get()));
}

ExtractResult ExtractBitstream(const std::string& recording_path, const std::string& bitstream_path,
                     const std::string& stage_text, ConversionUi& ui) {
  platform::ScopedFile recording(platform::OpenFile(recording_path, "rb", platform::Share::kNone));
  if (!recording) return ExtractResult::kCannotOpenRecording;
  platform::ScopedFile bitstream(platform::OpenFile(bitstream_path, "wb", platform::Share::kNone));
  if (!bitstream) {
    std::uint32_t error = platform::LastErrorCode();
    recording.reset();
    platform::SetLastErrorCode(error);
    return ExtractResult::kCannotCreateBitstream;
  }

  std::uint64_t size = 0;
  platform::FileSize(recording_path, &size);
  const RecordingKindRow* row = RowOfByte(std::fgetc(recording.get()));
  if (!row || !row->extracted()) {
    recording.reset();
    bitstream.reset();
    platform::SetLastErrorCode(0);
    return ExtractResult::kWrongKind;
  }

  ui.BeginExtraction(stage_text);
  const std::int64_t blocks = static_cast<std::int64_t>(RecordingBlocks(size));
  const RecordLayout layout = row->layout();
  const std::size_t output_size = layout.words_per_block();
  // Blocks travel in chunks: one read and one write per chunk keep the
  // extraction close to the speed of a plain copy.
  std::vector<std::uint8_t> chunk(kChunkBlocks * kRecordingBlockSize);
  std::vector<std::uint8_t> words(kChunkBlocks * output_size);
  std::string failure;
  if (blocks > 0 && !platform::SeekStream(recording.get(), kRecordingHeaderSize, SEEK_SET)) {
    failure = FileErrorText("Cannot read the recording", recording_path, platform::LastErrorCode());
  }
  for (std::int64_t done = 0; failure.empty() && done < blocks;) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(kChunkBlocks, blocks - done));
    std::size_t got_bytes = 0;
    // Kept before the reordering, which may hand messages over.
    const std::uint32_t read_error =
        platform::ReadChunk(recording.get(), chunk.data(), wanted * kRecordingBlockSize, &got_bytes)
            ? 0
            : platform::LastErrorCode();
    const std::size_t got = got_bytes / kRecordingBlockSize;
    ReorderChunk(*row, chunk.data(), got, words.data(), ui);
    if (!platform::WriteChunk(bitstream.get(), words.data(), got * output_size)) {
      failure = FileErrorText("Cannot write the bitstream file", bitstream_path, platform::LastErrorCode());
      break;
    }
    done += static_cast<std::int64_t>(got);
    ui.ShowExtractionProgress(done, blocks);
    if (ui.StopRequested()) {
      recording.reset();
      bitstream.reset();
      ui.EndExtraction();
      return ExtractResult::kStopped;
    }
    if (got < wanted && read_error != 0) {
      failure = FileErrorText("Cannot read the recording", recording_path, read_error);
    } else if (got < wanted) {
      // A recording that shrank since its size was taken ends short.
      failure = "Cannot read the recording " + recording_path + ": it ended after " +
                std::to_string(done) + " of its " + std::to_string(blocks) +
                " blocks; it shrank while it was read";
    }
  }
  recording.reset();
  if (!platform::CloseChecked(bitstream) && failure.empty()) {
    // The last buffered bytes failed to reach the disk.
    failure = FileErrorText("Cannot write the bitstream file", bitstream_path, platform::LastErrorCode());
  }
  ui.EndExtraction();
  if (!failure.empty()) {
    ui.ShowMessage(failure, MessageIcon::kStop);
    return ExtractResult::kFileError;
  }
  return ExtractResult::kDone;
}

}  // namespace converter
