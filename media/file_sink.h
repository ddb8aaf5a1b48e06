#pragma once
#include <cstdint>
#include <cstdio>

#include "media/byte_sink.h"

namespace media {

// An output stream as a sink. A failure keeps the system's error code, for
// the program to word.
class FileSink : public ByteSink {
 public:
  // `in_place`: the stream writes a device or FIFO itself, not a file of its
  // own under a temporary name (platform::OutputFile::direct).
  FileSink(std::FILE* stream, bool in_place) : stream_(stream), in_place_(in_place) {}

  bool Write(const std::uint8_t* data, std::size_t size) override;
  // A FIFO cannot go back and keeps what it has; any other device written in
  // place takes the bytes where it stands when it refuses the seek, as it
  // always has. A file that cannot go back to `offset` is a failure.
  bool Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override;

  // The error code of the last failure.
  std::uint32_t error() const { return error_; }

 private:
  bool Failed();

  std::FILE* stream_;
  bool in_place_;
  std::uint32_t error_ = 0;
};

}  // namespace media
