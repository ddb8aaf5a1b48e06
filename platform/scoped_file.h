#pragma once
#include <cstdio>
#include <memory>

namespace platform {

// A stream that closes itself. Where the result of the close matters (the
// last buffered bytes of an output), release() it and fclose it by hand.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using ScopedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace platform
