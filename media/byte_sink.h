#pragma once
// Where an output of the media pipeline goes: its bytes in order, and at the
// end a few of them again in their place (the MP3's information frame, known
// only when the stream is whole). A file is one sink, the web page's worker
// another.
#include <cstddef>
#include <cstdint>

namespace media {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Appends `size` bytes; false when they could not be written.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
  // Puts `size` bytes over those written from `offset` on; false when they
  // could not be. An output that cannot go back (a FIFO) may keep what it
  // has instead.
  virtual bool Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace media
