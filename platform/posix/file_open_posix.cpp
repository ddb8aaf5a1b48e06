#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_open.h"
#include "platform/posix/scoped_fd.h"

namespace platform {

// Open flags for an fopen mode. Truncation is left out: it must wait until
// the lock is held, or an exclusive holder would lose its data.
static bool OpenFlags(const char* mode, int* flags, bool* truncate) {
  bool plus = std::strchr(mode, '+') != nullptr;
  *truncate = false;
  switch (mode[0]) {
    case 'r': *flags = plus ? O_RDWR : O_RDONLY; return true;
    case 'w': *flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT; *truncate = true; return true;
    case 'a': *flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; return true;
    default: return false;
  }
}

static std::FILE* Fail(int error) {
  errno = error;
  return nullptr;
}

// A stream that takes the descriptor over; null, with errno set, when none
// can be made (the descriptor then stays with its owner).
static std::FILE* StreamOn(ScopedFd& fd, const char* mode) {
  std::FILE* file = fdopen(fd.get(), mode);
  if (file) fd.release();
  return file;
}

// Takes a lock without waiting for a real holder. A child that another
// thread is starting holds copies of this process's descriptors until it
// runs its program, and with them their locks: a file this process has just
// closed can look held for that moment, so a refusal is tried again for a
// little while.
static bool LockBriefly(int fd, int operation) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return false;
    usleep(2000);
  }
  return false;
}

std::FILE* OpenFile(const std::string& utf8_path, const char* mode, Share share) {
  int flags = 0;
  bool truncate = false;
  if (!OpenFlags(mode, &flags, &truncate)) {
    errno = EINVAL;
    return nullptr;
  }
  ScopedFd fd(open(utf8_path.c_str(), flags | O_CLOEXEC, 0666));
  if (!fd.valid()) return nullptr;
  // A directory opens for reading here but not on Windows; refuse it alike.
  struct stat info;
  if (fstat(fd.get(), &info) != 0) return nullptr;
  if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
  if (!LockBriefly(fd.get(), share == Share::kNone ? LOCK_EX : LOCK_SH)) {
    return Fail(EBUSY);  // reads better than "try again" for a file in use
  }
  // Devices have nothing to truncate.
  if (truncate && S_ISREG(info.st_mode) && ftruncate(fd.get(), 0) != 0) return nullptr;
  return StreamOn(fd, mode);
}

std::FILE* CreateNewFile(const std::string& utf8_path) {
  ScopedFd fd(open(utf8_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return nullptr;
  // Nobody else can hold a file this new, so the lock cannot fail.
  flock(fd.get(), LOCK_EX | LOCK_NB);
  std::FILE* file = StreamOn(fd, "wb");
  if (!file) {
    const int error = errno;
    unlink(utf8_path.c_str());
    return Fail(error);
  }
  return file;
}

bool IsInUseError(std::uint32_t error_code) { return error_code == EBUSY; }

bool SeekStream(std::FILE* stream, std::int64_t offset, int origin) {
  return fseeko(stream, static_cast<off_t>(offset), origin) == 0;
}

bool StreamPosition(std::FILE* stream, std::int64_t* position) {
  const off_t at = ftello(stream);
  if (at < 0) return false;
  *position = at;
  return true;
}

}  // namespace platform
