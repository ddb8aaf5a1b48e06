#pragma once
#include <cstdio>
#include <memory>

namespace platform {

// A stream that closes itself. Where the result of the close matters (the
// last buffered bytes of an output), close it with CloseChecked.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using ScopedFile = std::unique_ptr<std::FILE, FileCloser>;

// Closes the stream now; false, with the reason in the last error, when its
// last buffered bytes could not be written. The stream is closed either way.
inline bool CloseChecked(ScopedFile& file) { return std::fclose(file.release()) == 0; }

}  // namespace platform
