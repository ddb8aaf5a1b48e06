#include "converter/recording.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "platform/file_ops.h"
#include "platform/system_info.h"

namespace converter {

namespace {

const std::size_t kBlockSize = 512;
const std::int64_t kHeaderSize = 512;
const std::size_t kChunkBlocks = 128;

struct RecordLayout {
  int record_size;        // bytes of one stored record
  int records_per_block;  // the spare bytes after them are dropped
};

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
// left out. With kHandMessagesOver a waiting window message gets a chance
// after every byte pair.
template <int kRecordSize, bool kHandMessagesOver>
void ReorderRecords(const std::uint8_t* stored, std::uint8_t* words, int records, ConversionUi& ui) {
  int record = 0;
  if (kHandMessagesOver) {
    for (; record < records; ++record) {
      ReorderRecord<kRecordSize>(stored + record * kRecordSize, words + record * kRecordSize,
                                 [&ui] { ui.PumpOneMessage(); });
    }
  }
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

// Only the short records hand messages over, so that windows stay alive
// during their long extraction; a block that starts with none waiting goes
// without asking at every pair.
void ReorderBlock(const std::uint8_t* stored, std::uint8_t* words, const RecordLayout& layout,
                  ConversionUi& ui) {
  if (layout.record_size == kLongRecords.record_size) {
    ReorderRecords<22, false>(stored, words, layout.records_per_block, ui);
  } else if (ui.MessageWaiting()) {
    ReorderRecords<10, true>(stored, words, layout.records_per_block, ui);
  } else {
    ReorderRecords<10, false>(stored, words, layout.records_per_block, ui);
  }
}

std::string FileErrorText(const char* what, const std::string& path, int error) {
  std::string text = std::string(what) + " " + path;
  if (error != 0) text += ": " + platform::ErrorMessageText(static_cast<std::uint32_t>(error));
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

std::uint64_t SkippedTrailingBytes(std::uint64_t recording_size) {
  const std::uint64_t header = static_cast<std::uint64_t>(kHeaderSize);
  return recording_size <= header ? 0 : (recording_size - header) % kBlockSize;
}

RecordingKind DetectRecordingKind(const std::string& recording_path) {
  platform::ScopedFile file(platform::OpenFile(recording_path, "rb", platform::Share::kReadWrite));
  if (!file) return RecordingKind::kUnsupported;
  switch (std::fgetc(file.get())) {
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
  int kind_byte = std::fgetc(recording.get());
  const RecordLayout* layout = nullptr;
  if (kind_byte == 0x40 || kind_byte == 0x41) layout = &kLongRecords;
  if (kind_byte == 0x80 || kind_byte == 0x81) layout = &kShortRecords;
  if (!layout) {
    recording.reset();
    bitstream.reset();
    platform::SetLastErrorCode(0);
    return ExtractResult::kWrongKind;
  }

  ui.BeginExtraction(stage_text);
  const std::int64_t blocks = (static_cast<std::int64_t>(size) - kHeaderSize) / static_cast<std::int64_t>(kBlockSize);
  const std::size_t output_size = static_cast<std::size_t>(layout->record_size * layout->records_per_block);
  // Blocks travel in chunks: one read and one write per chunk keep the
  // extraction close to the speed of a plain copy.
  std::vector<std::uint8_t> chunk(kChunkBlocks * kBlockSize);
  std::vector<std::uint8_t> words(kChunkBlocks * output_size);
  std::string failure;
  if (blocks > 0 && std::fseek(recording.get(), kHeaderSize, SEEK_SET) != 0) {
    failure = FileErrorText("Cannot read the recording", recording_path, errno);
  }
  for (std::int64_t done = 0; failure.empty() && done < blocks;) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::int64_t>(kChunkBlocks, blocks - done));
    errno = 0;
    const std::size_t got = std::fread(chunk.data(), kBlockSize, wanted, recording.get());
    const int read_error = errno;
    for (std::size_t b = 0; b < got; ++b) {
      ReorderBlock(chunk.data() + b * kBlockSize, words.data() + b * output_size, *layout, ui);
    }
    errno = 0;
    if (std::fwrite(words.data(), output_size, got, bitstream.get()) != got) {
      failure = FileErrorText("Cannot write the bitstream file", bitstream_path, errno);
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
    if (got < wanted) {
      // A recording that shrank since its size was taken ends short.
      failure = FileErrorText("Cannot read the recording", recording_path, read_error);
    }
  }
  recording.reset();
  errno = 0;
  if (!platform::CloseChecked(bitstream) && failure.empty()) {
    // The last buffered bytes failed to reach the disk.
    failure = FileErrorText("Cannot write the bitstream file", bitstream_path, errno);
  }
  ui.EndExtraction();
  if (!failure.empty()) {
    ui.ShowMessage(failure, MessageIcon::kStop);
    return ExtractResult::kFileError;
  }
  return ExtractResult::kDone;
}

}  // namespace converter
