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
  return platform::WriteChunk(stream_, data, size) || Failed();
}

bool FileSink::Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
  errno = 0;
  // A pipe or FIFO cannot go back: its reader has the bytes already.
  if (!platform::SeekStream(stream_, static_cast<std::int64_t>(offset), SEEK_SET) && errno == ESPIPE) return true;
  return Write(data, size);
}

}  // namespace media
