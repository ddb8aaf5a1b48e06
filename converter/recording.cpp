#include "converter/recording.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/system_info.h"

namespace converter {

namespace {

const std::int64_t kBlockSize = 512;
const std::int64_t kHeaderSize = 512;
const std::size_t kStreamBuffer = 1 << 16;

struct RecordLayout {
  int record_size;        // bytes of one stored record
  int records_per_block;  // the spare bytes after them are dropped
};

// Only the short records hand messages over while they are reordered.
const RecordLayout kLongRecords = {22, 23};
const RecordLayout kShortRecords = {10, 51};

// Stored records keep the low bytes of all their words first, then the high
// bytes; the bitstream wants each word little-endian in turn.
template <int kRecordSize>
void ReorderRecords(std::uint8_t* block, int records, ConversionUi* hand_messages_to) {
  constexpr int kWords = kRecordSize / 2;
  std::uint8_t scratch[kRecordSize];
  for (int record = 0; record < records; ++record) {
    std::uint8_t* stored = block + record * kRecordSize;
    for (int i = 0; i < kWords; ++i) {
      scratch[2 * i] = stored[i];
      scratch[2 * i + 1] = stored[i + kWords];
      if (hand_messages_to) hand_messages_to->PumpOneMessage();
    }
    std::copy(scratch, scratch + kRecordSize, stored);
  }
}

void ReorderBlock(std::uint8_t* block, const RecordLayout& layout, ConversionUi& ui) {
  if (layout.record_size == kLongRecords.record_size) {
    ReorderRecords<22>(block, layout.records_per_block, nullptr);
  } else {
    ReorderRecords<10>(block, layout.records_per_block, &ui);
  }
}

std::string FileErrorText(const char* what, const std::string& path, int error) {
  std::string text = std::string(what) + " " + path;
  if (error != 0) text += ": " + platform::ErrorMessageText(static_cast<std::uint32_t>(error));
  return text;
}

}  // namespace

RecordingKind DetectRecordingKind(const std::string& recording_path) {
  std::FILE* file = platform::OpenFile(recording_path, "rb", platform::Share::kReadWrite);
  if (!file) return kKindUnsupported;
  int kind_byte = std::fgetc(file);
  std::fclose(file);
  switch (kind_byte) {
    case 0x05: return kKindWhole05;
    case 0x04: return kKindWhole04;
    case 0x03: return kKindWhole03;
    case 0x80: return kKindShortRecords80;
    case 0x81: return kKindShortRecords81;
    case 0x40:
    case 0x41: return kKindLongRecords;
    default: return kKindUnsupported;
  }
}

int ExtractBitstream(const std::string& recording_path, const std::string& bitstream_path,
                     const std::string& stage_text, ConversionUi& ui) {
  std::FILE* recording = platform::OpenFile(recording_path, "rb", platform::Share::kNone);
  if (!recording) return kExtractCannotOpenRecording;
  std::FILE* bitstream = platform::OpenFile(bitstream_path, "wb", platform::Share::kNone);
  if (!bitstream) {
    std::uint32_t error = platform::LastErrorCode();
    std::fclose(recording);
    platform::SetLastErrorCode(error);
    return kExtractCannotCreateBitstream;
  }
  // Large stream buffers keep the 512-byte reads and writes from turning
  // into as many system calls.
  std::vector<char> read_buffer(kStreamBuffer), write_buffer(kStreamBuffer);
  std::setvbuf(recording, read_buffer.data(), _IOFBF, kStreamBuffer);
  std::setvbuf(bitstream, write_buffer.data(), _IOFBF, kStreamBuffer);
  auto close_both = [&] {
    std::fclose(recording);
    return std::fclose(bitstream) == 0;
  };

  std::uint64_t size = 0;
  platform::FileSize(recording_path, &size);
  int kind_byte = std::fgetc(recording);
  const RecordLayout* layout = nullptr;
  if (kind_byte == 0x40 || kind_byte == 0x41) layout = &kLongRecords;
  if (kind_byte == 0x80 || kind_byte == 0x81) layout = &kShortRecords;
  if (!layout) {
    close_both();
    platform::SetLastErrorCode(0);
    return kExtractWrongKind;
  }

  ui.BeginExtraction(stage_text);
  const std::int64_t blocks = (static_cast<std::int64_t>(size) - kHeaderSize) / kBlockSize;
  const std::size_t output_size = static_cast<std::size_t>(layout->record_size * layout->records_per_block);
  std::uint8_t block[kBlockSize];
  std::string failure;
  if (blocks > 0 && std::fseek(recording, kHeaderSize, SEEK_SET) != 0) {
    failure = FileErrorText("Cannot read the recording", recording_path, errno);
  }
  for (std::int64_t done = 0; failure.empty() && done < blocks; ++done) {
    errno = 0;
    if (std::fread(block, 1, sizeof block, recording) != sizeof block) {
      // A recording that shrank since its size was taken ends short.
      failure = FileErrorText("Cannot read the recording", recording_path, errno);
      break;
    }
    ReorderBlock(block, *layout, ui);
    errno = 0;
    if (std::fwrite(block, 1, output_size, bitstream) != output_size) {
      failure = FileErrorText("Cannot write the bitstream file", bitstream_path, errno);
      break;
    }
    ui.ShowExtractionProgress(done + 1, blocks);
  }
  errno = 0;
  if (!close_both() && failure.empty()) {
    // The last buffered bytes failed to reach the disk.
    failure = FileErrorText("Cannot write the bitstream file", bitstream_path, errno);
  }
  ui.EndExtraction();
  if (!failure.empty()) {
    ui.ShowMessage(failure, MessageIcon::kStop);
    return kExtractFileError;
  }
  return kExtractDone;
}

}  // namespace converter
