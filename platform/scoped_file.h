#pragma once
#include <cstdio>
#include <memory>

namespace platform {

// Closes a stream opened by OpenFile or CreateNewFile: its last buffered
// bytes are written, then its hold on the file is given up, then it is
// closed. False, with the reason in the last error, when the bytes could not
// be written; the stream is closed either way.
bool CloseStream(std::FILE* file);

// A stream that closes itself. Where the result of the close matters (the
// last buffered bytes of an output), close it with CloseChecked.
struct FileCloser {
  void operator()(std::FILE* file) const { CloseStream(file); }
};
using ScopedFile = std::unique_ptr<std::FILE, FileCloser>;

// Closes the stream now; false, with the reason in the last error, when its
// last buffered bytes could not be written. The stream is closed either way.
inline bool CloseChecked(ScopedFile& file) { return CloseStream(file.release()); }

}  // namespace platform
