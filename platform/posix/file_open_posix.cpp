#include <sys/stat.h>

#include <cerrno>

#include "platform/file_open.h"

namespace platform {

std::FILE* OpenFile(const std::string& utf8_path, const char* mode) {
  std::FILE* f = std::fopen(utf8_path.c_str(), mode);
  // A directory opens for reading here but not on Windows; refuse it alike.
  struct stat info;
  if (f && fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(f);
    errno = EISDIR;
    return nullptr;
  }
  return f;
}

}  // namespace platform
