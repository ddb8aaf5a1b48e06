#include "converter/memory_conversion.h"

#include <algorithm>

#include "decoder/decoder.h"
#include "decoder/wav_header.h"

namespace converter {

namespace {

// Blocks converted between two hand-overs to the sink: the buffers hold at
// most this many blocks' outputs, whatever the size of a feed.
const std::size_t kBatchBlocks = 128;

// plover reads its input this many samples at a time.
const std::size_t kSamplesPerEncode = 8192;


void AppendSamples(const decoder::Word16* pcm, int n, std::vector<std::uint8_t>* bytes) {
  const std::size_t at = bytes->size();
  bytes->resize(at + 2 * static_cast<std::size_t>(n));
  decoder::PutWavSamples(pcm, n, bytes->data() + at);
}

}  // namespace

MemoryConversion::MemoryConversion(const MemoryConversionSetup& setup, std::uint64_t recording_size,
                                   OutputSink& sink)
    : setup_(setup), size_(recording_size), sink_(sink) {}

double MemoryConversion::duration() const { return static_cast<double>(pcm_bytes_) / decoder::kWavBytesPerSecond; }

MemoryOutcome MemoryConversion::Fail(MemoryOutcome outcome) {
  outcome_ = outcome;
  return outcome;
}

MemoryOutcome MemoryConversion::Begin(std::uint8_t kind_byte) {
  const RecordingKindRow* row = RowOfByte(kind_byte);
  if (!row) return Fail(MemoryOutcome::kNotRecording);
  kind_ = row->kind;
  if (!row->extracted()) return Fail(MemoryOutcome::kWholeKind);
  layout_ = row->layout();
  format_ = &row->records;
  blocks_left_ = RecordingBlocks(size_);
  if (blocks_left_ == 0) return Fail(MemoryOutcome::kTruncated);
  if (DecodedAudioBytes(kind_, size_) > kMostWavAudioBytes) return Fail(MemoryOutcome::kTooLong);

  decoder::ResetDecoder(decoder_);
  if (setup_.wav_output) {
    // The header the decoder programs write for the bitstream of these blocks.
    std::uint8_t header[decoder::kWavHeaderSize];
    const int pcm_bytes_per_record = 2 * format_->frame() * format_->frames_per_record;
    decoder::BuildWavHeader(
        decoder::WavDataSize(blocks_left_ * layout_.words_per_block(), format_->record_bytes, pcm_bytes_per_record),
        header);
    wav_.assign(header, header + sizeof header);
  }
  if (setup_.mp3_output) {
    const plover::StepResult started = encoder_.Start(1, decoder::kWavSampleRate, setup_.mp3_options);
    if (!started.ok) {
      reason_ = started.error;
      return Fail(MemoryOutcome::kEncoderFailed);
    }
  }
  return MemoryOutcome::kWorking;
}

void MemoryConversion::ConvertBlocks(const std::uint8_t* blocks, std::size_t count) {
  words_.resize(count * layout_.words_per_block());
  ReorderBlocks(layout_, blocks, count, words_.data());
  const std::size_t records = words_.size() / static_cast<std::size_t>(format_->record_bytes);
  decoder::Word16 params[decoder::kParamsPerFrame * decoder::kMaxFramesPerRecord];
  decoder::Word16 pcm[decoder::kMaxFrame];
  for (std::size_t r = 0; r < records; ++r) {
    decoder::UnpackRecord(*format_, words_.data() + r * format_->record_bytes, params);
    for (int f = 0; f < format_->frames_per_record; ++f) {
      decoder::DecodeToPcm(decoder_, *format_, params + f * decoder::kParamsPerFrame, pcm);
      if (setup_.wav_output) AppendSamples(pcm, format_->frame(), &wav_);
      if (setup_.mp3_output) pcm_.insert(pcm_.end(), pcm, pcm + format_->frame());
    }
  }
  pcm_bytes_ += records * static_cast<std::size_t>(format_->frames_per_record * format_->frame() * 2);
  blocks_left_ -= count;
}

bool MemoryConversion::EncodePending(bool all) {
  std::size_t done = 0;
  while (pcm_.size() - done >= kSamplesPerEncode || (all && done < pcm_.size())) {
    const std::size_t n = std::min(kSamplesPerEncode, pcm_.size() - done);
    if (!encoder_.Encode(pcm_.data() + done, n, &encoded_)) {
      reason_ = "the encoder failed";
      Fail(MemoryOutcome::kEncoderFailed);
      return false;
    }
    mp3_.insert(mp3_.end(), encoded_.begin(), encoded_.end());
    done += n;
  }
  pcm_.erase(pcm_.begin(), pcm_.begin() + static_cast<std::ptrdiff_t>(done));
  return true;
}

void MemoryConversion::Flush() {
  if (!wav_.empty()) sink_.Write(OutputFormat::kWav, wav_.data(), wav_.size());
  wav_.clear();
  if (!mp3_.empty()) sink_.Write(OutputFormat::kMp3, mp3_.data(), mp3_.size());
  mp3_.clear();
}

MemoryOutcome MemoryConversion::Feed(const std::uint8_t* data, std::size_t size) {
  if (outcome_ != MemoryOutcome::kWorking || size == 0) return outcome_;
  if (received_ == 0 && Begin(data[0]) != MemoryOutcome::kWorking) return outcome_;
  // The header is skipped, and so is anything after the last whole block.
  const std::uint64_t start = received_;
  received_ += size;
  if (received_ <= kRecordingHeaderSize) return outcome_;
  std::size_t at = start < kRecordingHeaderSize ? static_cast<std::size_t>(kRecordingHeaderSize - start) : 0;
  while (at < size && blocks_left_ > 0) {
    if (!partial_.empty() || size - at < kRecordingBlockSize) {
      // A block split between feeds is gathered first.
      const std::size_t take = std::min(kRecordingBlockSize - partial_.size(), size - at);
      partial_.insert(partial_.end(), data + at, data + at + take);
      at += take;
      if (partial_.size() < kRecordingBlockSize) break;
      ConvertBlocks(partial_.data(), 1);
      partial_.clear();
    } else {
      const std::size_t whole = static_cast<std::size_t>(
          std::min<std::uint64_t>({(size - at) / kRecordingBlockSize, blocks_left_, kBatchBlocks}));
      ConvertBlocks(data + at, whole);
      at += whole * kRecordingBlockSize;
    }
    if (!EncodePending(false)) return outcome_;
    Flush();
  }
  return outcome_;
}

MemoryOutcome MemoryConversion::Finish() {
  if (outcome_ != MemoryOutcome::kWorking) return outcome_;
  if (received_ == 0) return Fail(MemoryOutcome::kEmpty);
  if (blocks_left_ > 0) return Fail(MemoryOutcome::kTruncated);
  if (setup_.mp3_output) {
    if (!EncodePending(true)) return outcome_;
    if (!encoder_.Finish(&encoded_)) {
      reason_ = "the encoder failed";
      return Fail(MemoryOutcome::kEncoderFailed);
    }
    mp3_.insert(mp3_.end(), encoded_.begin(), encoded_.end());
  }
  Flush();
  if (setup_.mp3_output) {
    const plover::InfoFrame info = encoder_.FinalInfoFrame();
    if (!info.bytes.empty()) sink_.Rewrite(OutputFormat::kMp3, info.offset, info.bytes.data(), info.bytes.size());
  }
  outcome_ = MemoryOutcome::kDone;
  return outcome_;
}

}  // namespace converter
