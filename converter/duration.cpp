#include "converter/duration.h"

#include "media/wav_reader.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/riff_chunk.h"
#include "platform/scoped_file.h"
#include "platform/text.h"

namespace converter {

namespace {

const std::uint32_t kSyncMask = 0xFFE00000u;
const int kMaxSlides = 10000;

// Version codes of the header; the reserved one names no table of its own.
const int kVersionReserved = 1, kMpeg1 = 3;
// Layer codes of the header.
const int kLayerReserved = 0, kLayer3 = 1, kLayer1 = 3;

// Bit rates in kbit/s by [MPEG-1 or not][layer code][index]; index 0 (free
// format) is 0 and index 15 (forbidden) is -1.
const int kBitRates[2][4][16] = {
    {{0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1}},
    {{0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
     {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1}},
};

// Sampling rates in Hz by version code and index.
const int kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

bool Read4(std::FILE* file, std::uint32_t* value) {
  unsigned char bytes[4];
  if (std::fread(bytes, 1, 4, file) != 4) return false;
  *value = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
  return true;
}

bool EndsWithWav(const std::string& path) {
  if (path.size() < 3) return false;
  return platform::EqualNoCase(path.substr(path.size() - 3), "wav");
}

bool Seek(std::FILE* file, std::int64_t offset) { return platform::SeekStream(file, offset, SEEK_CUR); }

}  // namespace

FrameSync FindFrameSync(std::FILE* file, std::int64_t skip) {
  if (skip > 0) Seek(file, skip);
  FrameSync sync = {0, false};
  bool got = Read4(file, &sync.header);
  for (int slides = 0; got && (sync.header & kSyncMask) != kSyncMask && slides < kMaxSlides; ++slides) {
    Seek(file, -3);
    got = Read4(file, &sync.header);
  }
  sync.found = got && (sync.header & kSyncMask) == kSyncMask;
  return sync;
}

namespace {

// Walks the RIFF chunks after the head for the byte rate of the format chunk
// and the size of the data chunk, in either order. A data size that runs past
// the end of the file, or that an interrupted recorder left at 0, is the rest
// of the file.
double WavDuration(std::FILE* file, std::uint64_t file_size) {
  std::uint32_t byte_rate = 0;
  std::uint64_t data_size = 0;
  bool data_seen = false;
  std::uint64_t position = platform::kRiffHeadSize;
  std::uint8_t header[platform::kRiffChunkHeaderSize];
  while ((!data_seen || byte_rate == 0) && std::fread(header, 1, sizeof header, file) == sizeof header) {
    const platform::RiffChunk chunk = platform::RiffChunkOf(header);
    position += sizeof header;
    std::int64_t skip = static_cast<std::int64_t>(chunk.padded_size());
    if (chunk.Is("data")) {
      const std::uint64_t rest = file_size > position ? file_size - position : 0;
      data_seen = true;
      data_size = chunk.size == 0 || chunk.size > rest ? rest : chunk.size;
    } else if (chunk.Is("fmt ") && chunk.size >= 16) {
      // Format tag, channels and sampling rate come before the byte rate.
      std::uint8_t format[12];
      if (std::fread(format, 1, sizeof format, file) != sizeof format) return 0;
      byte_rate = platform::GetLe32(format + 8);
      skip -= static_cast<std::int64_t>(sizeof format);
    }
    if (!Seek(file, skip)) break;
    position += chunk.padded_size();
  }
  return data_seen && byte_rate != 0 ? static_cast<double>(data_size) / byte_rate : 0;
}

// The size of an ID3v2 tag at the file's start, footer included; 0 without one.
std::int64_t Id3v2TagSize(const unsigned char head[10]) {
  if (head[0] != 'I' || head[1] != 'D' || head[2] != '3') return 0;
  std::int64_t size = 0;
  for (int i = 6; i < 10; ++i) {
    if (head[i] & 0x80) return 0;  // not a tag: its size bytes hold 7 bits each
    size = (size << 7) | head[i];
  }
  const bool footer = (head[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

// Sums the MPEG audio frames from the file's current position.
double MpegFramesDuration(std::FILE* file) {
  std::int64_t frames = 0;
  double total = 0;
  int version = 0, layer = 0, sample_rate = 0, bit_rate = 0;
  for (FrameSync sync = FindFrameSync(file, 0); sync.found;) {
    const std::uint32_t h = sync.header;
    if (frames == 0) {
      version = (h >> 19) & 3;
      layer = (h >> 17) & 3;
    }
    if (layer != kLayerReserved) bit_rate = kBitRates[version == kMpeg1][layer][(h >> 12) & 15];
    const int rate_index = (h >> 10) & 3;
    if (rate_index < 3 && version != kVersionReserved) sample_rate = kSampleRates[version][rate_index];
    if (sample_rate == 0) break;
    const int padding = (h >> 9) & 1;
    std::int64_t length;
    if (layer == kLayer1) {
      length = (12000LL * bit_rate / sample_rate + padding) * 4;
    } else if (layer == kLayer3 && version != kMpeg1) {
      length = 72000LL * bit_rate / sample_rate + padding;
    } else {
      length = 144000LL * bit_rate / sample_rate + padding;
    }
    ++frames;
    if (bit_rate != 0) total += static_cast<double>(length) * 8 / (bit_rate * 1000.0);
    sync = FindFrameSync(file, length - 4);
  }
  return frames > 0 ? total : 0;
}

}  // namespace

double MpegStreamDuration(const std::string& path) {
  platform::ScopedFile file(platform::OpenFile(path, "rb"));
  return file ? MpegFramesDuration(file.get()) : 0;
}

double PlaybackDuration(const std::string& path) {
  std::uint64_t size = 0;
  platform::ScopedFile file(platform::OpenFile(path, "rb"));
  if (!file) return 0;
  unsigned char head[platform::kRiffHeadSize] = {0};
  const std::size_t got = std::fread(head, 1, sizeof head, file.get());
  if (got == sizeof head && platform::IsWaveHead(head)) {
    return platform::FileSize(path, &size) ? WavDuration(file.get(), size) : 0;
  }
  if (std::fseek(file.get(), 0, SEEK_SET) == 0 && Seek(file.get(), got >= 10 ? Id3v2TagSize(head) : 0)) {
    return MpegFramesDuration(file.get());
  }
  return 0;
}

double MeasureDuration(const std::string& path) {
  if (!EndsWithWav(path)) return MpegStreamDuration(path);
  platform::ScopedFile file(platform::OpenFile(path, "rb"));
  std::uint64_t size = 0;
  if (!file || !platform::FileSize(path, &size)) return 0;
  // The samples as plover reads them, counted without reading them.
  media::WavReader wav([&file](void* buffer, std::size_t want) { return std::fread(buffer, 1, want, file.get()); });
  if (!wav.ReadHeader().ok) return 0;
  return static_cast<double>(wav.FramesIn(size)) / wav.sample_rate();
}

}  // namespace converter
