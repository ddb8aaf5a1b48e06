/*
 * Converts a recording that arrives in pieces. Begin reads the kind byte on the first feed and
 * sets up the decoding, the WAV header and the encoder. Feed skips the header and gathers blocks
 * split between feeds. It converts whole blocks in bounded batches and hands each batch's WAV and
 * MP3 bytes on together. Decoded samples come back through Put to the writer and encoder. Any
 * outcome but kWorking sticks in outcome_ and stops all later work.
 */
#include "converter/memory_conversion.h"

#include <algorithm>

#include "media/wav_header.h"

namespace converter {

namespace {

// Blocks converted between two hand-overs to the sinks: the buffers hold at
// most this many blocks' outputs, whatever the size of a feed.
const std::size_t kBatchBlocks = 128;

}  // namespace

// Bytes are only gathered here; nothing reaches the next sink until HandOn.
bool MemoryConversion::GatheredOutput::Write(const std::uint8_t* data, std::size_t size) {
  bytes_.insert(bytes_.end(), data, data + size);
  return true;
}

// Gathered bytes go on first, so the next sink holds everything before the offset it is asked to
// rewrite.
bool MemoryConversion::GatheredOutput::Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
  HandOn();
  return next_.Rewrite(offset, data, size);
}

void MemoryConversion::GatheredOutput::HandOn() {
  if (!bytes_.empty()) next_.Write(bytes_.data(), bytes_.size());
  bytes_.clear();
}

MemoryConversion::MemoryConversion(const MemoryConversionSetup& setup, std::uint64_t recording_size,
                                   media::ByteSink& wav, media::ByteSink& mp3)
    : setup_(setup), size_(recording_size), wav_(wav), mp3_(mp3) {}

double MemoryConversion::duration() const {
  if (!decoding_) return 0;
  const std::uint64_t pcm_bytes = decoding_->frames * static_cast<std::uint64_t>(2 * decoding_->format.frame());
  return static_cast<double>(pcm_bytes) / media::kWavBytesPerSecond;
}

MemoryOutcome MemoryConversion::Fail(MemoryOutcome outcome) {
  outcome_ = outcome;
  return outcome;
}

MemoryOutcome MemoryConversion::EncoderFailed() {
  reason_ = "the encoder failed";
  return Fail(MemoryOutcome::kEncoderFailed);
}

MemoryOutcome MemoryConversion::Begin(std::uint8_t kind_byte) {
  const RecordingKindRow* row = RowOfByte(kind_byte);
  if (!row) return Fail(MemoryOutcome::kNotRecording);
  kind_ = row->kind;
  // kind_ is set before this refusal, so kind() still names a whole kind.
  if (!row->extracted()) return Fail(MemoryOutcome::kWholeKind);
  layout_ = row->layout();
  blocks_left_ = RecordingBlocks(size_);
  // A recording of header alone, or shorter than one block past it, has no block to convert.
  if (blocks_left_ == 0) return Fail(MemoryOutcome::kTruncated);
  // The length check comes before any output, so a refused recording writes no bytes to either
  // sink.
  if (DecodedAudioBytes(kind_, size_) > kMostWavAudioBytes) return Fail(MemoryOutcome::kTooLong);

  decoding_.emplace(row->records);
  // The header the decoder programs write for the bitstream of these blocks.
  if (setup_.wav_output) wav_writer_.WriteHeader(row->records, blocks_left_ * layout_.words_per_block());
  if (setup_.mp3_output) {
    const platform::Outcome started = encoder_.Start(1, media::kWavSampleRate, setup_.mp3);
    if (!started.ok) {
      reason_ = started.error;
      return Fail(MemoryOutcome::kEncoderFailed);
    }
  }
  return MemoryOutcome::kWorking;
}

bool MemoryConversion::Put(const std::int16_t* samples, std::size_t count) {
  if (setup_.wav_output) wav_writer_.Put(samples, count);
  return !setup_.mp3_output || encoder_.Encode(samples, count, mp3_) == media::Mp3End::kDone;
}

void MemoryConversion::ConvertBlocks(const std::uint8_t* blocks, std::size_t count) {
  // words_ keeps its capacity, so after the largest batch no feed allocates again.
  words_.resize(count * layout_.words_per_block());
  ReorderBlocks(layout_, blocks, count, words_.data());
  const std::size_t records = words_.size() / static_cast<std::size_t>(decoding_->format.record_bytes);
  switch (media::DecodeRecords(*decoding_, words_.data(), records, *this, nullptr)) {
    case media::DecodingEnd::kDecoded:
      break;
    case media::DecodingEnd::kDivisionMisuse:
      reason_ = media::DivisionMisuseText(decoding_->codec.op.misuse);
      Fail(MemoryOutcome::kDivisionMisuse);
      break;
    case media::DecodingEnd::kSinkFailed:  // the outputs in memory take every byte: the encoder failed
      EncoderFailed();
      break;
  }
  // blocks_left_ drops even when decoding failed; the non-working outcome then ends Feed's loop.
  blocks_left_ -= count;
}

void MemoryConversion::HandOn() {
  wav_.HandOn();
  mp3_.HandOn();
}

MemoryOutcome MemoryConversion::Feed(const std::uint8_t* data, std::size_t size) {
  // An empty feed, or any feed after a final outcome, changes nothing and repeats that outcome.
  if (outcome_ != MemoryOutcome::kWorking || size == 0) return outcome_;
  // Only the very first byte of the recording is the kind byte, and it arrives in the first
  // non-empty feed.
  if (received_ == 0 && Begin(data[0]) != MemoryOutcome::kWorking) return outcome_;
  // The header is skipped, and so is anything after the last whole block.
  const std::uint64_t start = received_;
  received_ += size;
  // A feed that ends inside the header only advances received_.
  if (received_ <= kRecordingHeaderSize) return outcome_;
  // When this feed straddles the header's end, blocks start that many bytes into it; later feeds
  // start at 0.
  std::size_t at = start < kRecordingHeaderSize ? static_cast<std::size_t>(kRecordingHeaderSize - start) : 0;
  while (at < size && blocks_left_ > 0 && outcome_ == MemoryOutcome::kWorking) {
    // The gathering path is used while a block is half-gathered or when less than a block remains.
    // Bytes after the last expected block are never gathered, because the loop stops once
    // blocks_left_ reaches 0.
    if (!partial_.empty() || size - at < kRecordingBlockSize) {
      // A block split between feeds is gathered first.
      const std::size_t take = std::min(kRecordingBlockSize - partial_.size(), size - at);
      partial_.insert(partial_.end(), data + at, data + at + take);
      at += take;
      // The feed is used up mid-block; partial_ keeps the start for the next feed.
      if (partial_.size() < kRecordingBlockSize) break;
      ConvertBlocks(partial_.data(), 1);
      partial_.clear();
    } else {
      const std::size_t whole = static_cast<std::size_t>(
          std::min<std::uint64_t>({(size - at) / kRecordingBlockSize, blocks_left_, kBatchBlocks}));
      ConvertBlocks(data + at, whole);
      at += whole * kRecordingBlockSize;
    }
    // A failed decoding or encoding hands nothing more on.
    if (outcome_ == MemoryOutcome::kWorking) HandOn();
  }
  return outcome_;
}

MemoryOutcome MemoryConversion::Finish() {
  if (outcome_ != MemoryOutcome::kWorking) return outcome_;
  // received_ of 0 means no byte ever came, so Begin never ran.
  if (received_ == 0) return Fail(MemoryOutcome::kEmpty);
  // Fewer blocks arrived than the recording's size promised.
  if (blocks_left_ > 0) return Fail(MemoryOutcome::kTruncated);
  wav_.HandOn();
  // The encoder's last bytes are only handed on when its finish succeeds.
  if (setup_.mp3_output && encoder_.Finish(mp3_) != media::Mp3End::kDone) return EncoderFailed();
  mp3_.HandOn();
  outcome_ = MemoryOutcome::kDone;
  return outcome_;
}

}  // namespace converter
