#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/outcome.h"
#include "platform/riff_chunk.h"

namespace media {

// Reads up to `size` bytes into `buffer`; fewer only at the end of the input.
using ReadFunction = std::function<std::size_t(void* buffer, std::size_t size)>;

// Streams the samples of a 16-bit PCM WAV file, mono or stereo. Recorders that
// were interrupted leave the data size at zero or at a placeholder: such data
// runs to the end of the file. Any other size is the data's: a file that ends
// before it is cut short.
class WavReader {
 public:
  explicit WavReader(ReadFunction read) : read_(std::move(read)) {}

  // Reads the header up to the first sample.
  platform::Outcome ReadHeader();

  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  // The data size the header announces, or 0 when it cannot be trusted.
  std::uint32_t declared_data_bytes() const { return announced_; }

  // Reads up to `max_frames` sample frames (one sample per channel,
  // interleaved) and returns how many arrived; 0 at the end of the data. A
  // final partial frame is dropped.
  std::size_t ReadFrames(std::int16_t* samples, std::size_t max_frames);

  // How many data bytes the header announced that never came; 0 while the
  // data is whole so far, or when its size was not announced.
  std::uint32_t missing_bytes() const { return missing_; }

  // After the header, the sample frames that ReadFrames gives of a file of
  // `file_size` bytes, without reading them.
  std::uint64_t FramesIn(std::uint64_t file_size) const;

 private:
  platform::Outcome ReadFormat(const platform::RiffChunk& chunk);
  std::size_t ReadHeaderBytes(void* buffer, std::size_t size);
  bool Skip(std::uint64_t size);

  ReadFunction read_;
  int channels_ = 0;
  int sample_rate_ = 0;
  std::uint32_t remaining_ = 0;  // data bytes still to read, unless to_end_
  bool to_end_ = false;
  std::uint32_t announced_ = 0;  // the data size of the header, 0 when not trusted
  std::uint32_t missing_ = 0;
  std::uint64_t header_size_ = 0;  // bytes before the first sample
  std::vector<std::uint8_t> bytes_;  // raw bytes of one read, kept between reads
};

}  // namespace media
