#pragma once
#include <cstdint>
#include <cstdio>

#include "media/byte_sink.h"

namespace media {

// An output stream as a sink. A failure keeps the system's error code, for
// the program to word.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* stream) : stream_(stream) {}

  bool Write(const std::uint8_t* data, std::size_t size) override;
  bool Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override;

  // The error code of the last failure.
  std::uint32_t error() const { return error_; }

 private:
  bool Failed();

  std::FILE* stream_;
  std::uint32_t error_ = 0;
};

}  // namespace media
