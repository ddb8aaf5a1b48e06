#pragma once
#include <errno.h>
#include <unistd.h>

namespace platform {

// A file descriptor that closes itself; a negative one holds nothing.
// Closing keeps errno, so that a failure's reason outlives the cleanup.
class ScopedFd {
 public:
  explicit ScopedFd(int fd = -1) : fd_(fd) {}
  ~ScopedFd() {
    if (!valid()) return;
    const int error = errno;
    close(fd_);
    errno = error;
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace platform
