/*
 * Parses a WAV file's RIFF header through a caller-supplied read function, then streams its 16-bit
 * samples. ReadHeader walks the chunks, hands the format chunk to ReadFormat for checking, and
 * stops at the data chunk, setting remaining_, to_end_ and announced_ from its size. Every header
 * byte passes through ReadHeaderBytes, so header_size_ tells where the samples begin, and FramesIn
 * uses it to count frames from a file size without reading. ReadFrames and FramesIn rely on a
 * prior successful ReadHeader.
 */
#include "media/wav_reader.h"

#include "platform/little_endian.h"

namespace media {

using platform::Outcome;

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Data sizes that recorders write before they know the real one.
constexpr std::uint32_t kUnknownSizePlaceholder = 0xFFFFFFFF;
// The encoder resamples anything in this range to an MP3 rate.
constexpr std::uint32_t kLowestRate = 8000;
constexpr std::uint32_t kHighestRate = 192000;

}  // namespace

Outcome WavReader::ReadHeader() {
  std::uint8_t head[platform::kRiffHeadSize];
  if (ReadHeaderBytes(head, sizeof head) != sizeof head || !platform::IsWaveHead(head)) {
    return Outcome::Failed("not a WAV file");
  }
  // The RIFF size is not trusted: the chunks are walked until the data.
  bool have_format = false;
  for (;;) {
    std::uint8_t header[platform::kRiffChunkHeaderSize];
    if (ReadHeaderBytes(header, sizeof header) != sizeof header) {
      // The input ended before any data chunk; without a format chunk the file is not taken as WAV
      // at all.
      return Outcome::Failed(have_format ? "no sample data" : "not a WAV file (no format chunk)");
    }
    const platform::RiffChunk chunk = platform::RiffChunkOf(header);
    if (chunk.Is("fmt ")) {
      const Outcome format = ReadFormat(chunk);
      if (!format.ok) return format;
      have_format = true;
    } else if (chunk.Is("data")) {
      if (!have_format) return Outcome::Failed("not a WAV file (sample data before the format chunk)");
      // A size of zero or the placeholder makes the reader run to the end of the input; any other
      // size bounds the data.
      to_end_ = chunk.size == 0 || chunk.size == kUnknownSizePlaceholder;
      remaining_ = chunk.size;
      announced_ = to_end_ ? 0 : chunk.size;
      return Outcome::Done();
    } else if (!Skip(chunk.padded_size())) {
      return Outcome::Failed("no sample data");
    }
  }
}

Outcome WavReader::ReadFormat(const platform::RiffChunk& chunk) {
  std::uint8_t format[40] = {};
  // At most 40 bytes are kept. A 16-byte chunk keeps 16; a 60-byte chunk keeps 40, and Skip reads
  // past the other 20 plus any padding.
  const std::uint32_t kept = chunk.size < sizeof format ? chunk.size : sizeof format;
  if (chunk.size < 16 || ReadHeaderBytes(format, kept) != kept || !Skip(chunk.padded_size() - kept)) {
    return Outcome::Failed("damaged format chunk");
  }
  std::uint32_t tag = platform::GetLe16(format);
  // The extensible form names its real format in the first two bytes of its
  // sub-format GUID.
  if (tag == kFormatExtensible && chunk.size >= 40) tag = platform::GetLe16(format + 24);
  channels_ = platform::GetLe16(format + 2);
  const std::uint32_t rate = platform::GetLe32(format + 4);
  const int bits = platform::GetLe16(format + 14);
  if (tag != kFormatPcm) {
    return Outcome::Failed("not PCM (format " + std::to_string(tag) + "); 16-bit PCM is needed");
  }
  if (bits != 16) return Outcome::Failed(std::to_string(bits) + "-bit samples; 16-bit PCM is needed");
  if (channels_ != 1 && channels_ != 2) {
    return Outcome::Failed(std::to_string(channels_) + " channels; mono or stereo is needed");
  }
  if (rate < kLowestRate || rate > kHighestRate) {
    return Outcome::Failed("sample rate " + std::to_string(rate) + " Hz; " + std::to_string(kLowestRate) +
                              " to " + std::to_string(kHighestRate) + " Hz is needed");
  }
  sample_rate_ = static_cast<int>(rate);
  return Outcome::Done();
}

// Every header read and skip passes through here, so header_size_ ends as the count of bytes
// before the first sample.
std::size_t WavReader::ReadHeaderBytes(void* buffer, std::size_t size) {
  const std::size_t got = read_(buffer, size);
  header_size_ += got;
  return got;
}

bool WavReader::Skip(std::uint64_t size) {
  std::uint8_t scratch[4096];
  while (size > 0) {
    const std::size_t want = size < sizeof scratch ? static_cast<std::size_t>(size) : sizeof scratch;
    if (ReadHeaderBytes(scratch, want) != want) return false;
    size -= want;
  }
  return true;
}

std::uint64_t WavReader::FramesIn(std::uint64_t file_size) const {
  const std::uint64_t rest = file_size > header_size_ ? file_size - header_size_ : 0;
  // A 1,000,044-byte mono file with a 44-byte header and 1,000,000 announced bytes gives 500,000
  // frames. An announced size beyond the file falls back to what the file holds.
  const std::uint64_t data = to_end_ || announced_ > rest ? rest : announced_;
  return data / (2 * static_cast<std::uint64_t>(channels_));
}

std::size_t WavReader::ReadFrames(std::int16_t* samples, std::size_t max_frames) {
  const std::size_t frame_bytes = 2 * static_cast<std::size_t>(channels_);
  std::size_t want = max_frames * frame_bytes;
  // Within announced data only whole frames are asked for. Stereo with 250 bytes left and 100
  // frames wanted asks for 248 bytes, which is 62 frames.
  if (!to_end_ && want > remaining_) want = remaining_ / frame_bytes * frame_bytes;
  if (want == 0) return 0;
  bytes_.resize(want);
  const std::size_t got = read_(bytes_.data(), want);
  if (!to_end_) remaining_ -= static_cast<std::uint32_t>(got);
  const std::size_t frames = got / frame_bytes;
  for (std::size_t i = 0; i < frames * channels_; ++i) {
    samples[i] = static_cast<std::int16_t>(platform::GetLe16(&bytes_[2 * i]));
  }
  if (got < want) {  // the input has ended, whatever the header said
    // remaining_ has already dropped the bytes that did arrive, so it is exactly the shortfall.
    // Clearing it and to_end_ makes every later call return 0.
    if (!to_end_) missing_ = remaining_;
    remaining_ = 0;
    to_end_ = false;
  }
  return frames;
}

}  // namespace media
