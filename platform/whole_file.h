#pragma once
#include <cstdio>
#include <string>

#include "platform/file_open.h"
#include "platform/scoped_file.h"

namespace platform {

// Whole files at once, into and out of any byte container (std::string, a
// std::vector of bytes). False, with the reason in the last error, when the
// file cannot be opened or a byte cannot be moved.

// Appends the file's bytes to `content`.
template <class Bytes>
bool ReadWholeFile(const std::string& path, Bytes* content) {
  ScopedFile file(OpenFile(path, "rb"));
  if (!file) return false;
  unsigned char block[65536];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    content->insert(content->end(), block, block + got);
  }
  return !std::ferror(file.get());
}

// Replaces the file at `path` with `content`, its last buffered bytes included.
template <class Bytes>
bool WriteWholeFile(const std::string& path, const Bytes& content) {
  ScopedFile file(OpenFile(path, "wb"));
  if (!file) return false;
  const bool written = WriteChunk(file.get(), content.data(), content.size());
  return CloseChecked(file) && written;
}

}  // namespace platform
