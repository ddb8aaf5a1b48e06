#include "platform/file_open.h"

namespace platform {

// fread keeps the system's code of a failure on every target: on Windows the
// C runtime's read ends at the failed ReadFile, whose code stays.
bool ReadChunk(std::FILE* stream, void* buffer, std::size_t size, std::size_t* got) {
  *got = std::fread(buffer, 1, size, stream);
  return !std::ferror(stream);
}

}  // namespace platform
