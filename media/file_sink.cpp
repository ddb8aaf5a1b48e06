/*
 * Writes an encoder's output to a stdio stream and keeps the system error code whenever a write or
 * seek fails.
 */
#include "media/file_sink.h"

#include <cerrno>

#include "platform/file_open.h"
#include "platform/system_info.h"

namespace media {

bool FileSink::Failed() {
  error_ = platform::LastErrorCode();
  return false;
}

bool FileSink::Write(const std::uint8_t* data, std::size_t size) {
  // Failed saves the error code and returns false, so a failed write yields false with error_ set.
  return platform::WriteChunk(stream_, data, size) || Failed();
}

bool FileSink::Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
  // errno is cleared so that an ESPIPE afterwards can only come from this seek.
  errno = 0;
  if (platform::SeekStream(stream_, static_cast<std::int64_t>(offset), SEEK_SET)) return Write(data, size);
  // A FIFO's reader has the bytes already.
  if (errno == ESPIPE) return true;
  return in_place_ ? Write(data, size) : Failed();
}

}  // namespace media
