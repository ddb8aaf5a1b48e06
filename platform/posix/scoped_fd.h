#pragma once
#include <errno.h>
#include <unistd.h>

namespace platform {

// A file descriptor that closes itself; a negative one holds nothing.
// Closing keeps errno, so that a failure's reason outlives the cleanup.
// Ownership moves; it is never shared.
class ScopedFd {
 public:
  explicit ScopedFd(int fd = -1) : fd_(fd) {}
  ~ScopedFd() { reset(); }
  ScopedFd(ScopedFd&& other) noexcept : fd_(other.release()) {}
  ScopedFd& operator=(ScopedFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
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
  // Closes what it holds and takes `fd` in its place.
  void reset(int fd = -1) {
    if (valid()) {
      const int error = errno;
      close(fd_);
      errno = error;
    }
    fd_ = fd;
  }

 private:
  int fd_;
};

}  // namespace platform
