#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "platform/posix/scoped_fd.h"
#include "platform/stop_signal.h"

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

// Takes a lock without waiting for a holder. The lock belongs to the open
// file description, which a child that another thread is starting shares
// until it runs its program (the descriptor is close-on-exec): so it is
// always given up by hand (Unlock) before the descriptor is closed, and the
// child's copy never holds the file.
static bool Lock(int fd, int operation) { return flock(fd, operation | LOCK_NB) == 0; }

static void Unlock(int fd) {
  const int error = errno;
  flock(fd, LOCK_UN);
  errno = error;
}

// A FIFO's open waits for its other end, for ever if nobody comes. It waits
// here in short steps instead, so that a stop request (Ctrl-C, a termination
// request) still ends the wait: the open then fails with EINTR. The FIFO is
// there already: nothing is created in its place should it go meanwhile.
static int OpenFifo(const std::string& path, int open_flags) {
  const int kStepMilliseconds = 50;
  const int flags = open_flags & ~O_CREAT;
  const int access = flags & O_ACCMODE;
  int fd;
  // The write end cannot be opened before a reader has come (ENXIO).
  while ((fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC)) < 0 && access == O_WRONLY && errno == ENXIO) {
    if (StopSignal() != 0) return errno = EINTR, -1;
    poll(nullptr, 0, kStepMilliseconds);
  }
  if (fd < 0) return -1;
  ScopedFd opened(fd);
  // A reader waits for the first bytes, or for a writer that came and went.
  pollfd ready = {fd, POLLIN, 0};
  while (access == O_RDONLY && poll(&ready, 1, kStepMilliseconds) <= 0) {
    if (StopSignal() != 0) return errno = EINTR, -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return opened.release();
}

std::FILE* OpenFile(const std::string& utf8_path, const char* mode, Share share) {
  int flags = 0;
  bool truncate = false;
  if (!OpenFlags(mode, &flags, &truncate)) {
    errno = EINVAL;
    return nullptr;
  }
  struct stat before;
  const bool fifo = stat(utf8_path.c_str(), &before) == 0 && S_ISFIFO(before.st_mode);
  ScopedFd fd(fifo ? OpenFifo(utf8_path, flags) : open(utf8_path.c_str(), flags | O_CLOEXEC, 0666));
  if (!fd.valid()) return nullptr;
  // A directory opens for reading here but not on Windows; refuse it alike.
  struct stat info;
  if (fstat(fd.get(), &info) != 0) return nullptr;
  if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
  if (!Lock(fd.get(), share == Share::kNone ? LOCK_EX : LOCK_SH)) {
    // Reads better than "try again" for a file in use.
    return Fail(errno == EWOULDBLOCK ? EBUSY : errno);
  }
  // Devices have nothing to truncate.
  std::FILE* file = nullptr;
  if (!truncate || !S_ISREG(info.st_mode) || ftruncate(fd.get(), 0) == 0) file = StreamOn(fd, mode);
  if (!file) Unlock(fd.get());
  return file;
}

std::FILE* CreateNewFile(const std::string& utf8_path) {
  ScopedFd fd(open(utf8_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return nullptr;
  // Nobody else can hold a file this new, so the lock cannot fail.
  Lock(fd.get(), LOCK_EX);
  std::FILE* file = StreamOn(fd, "wb");
  if (!file) {
    Unlock(fd.get());
    const int error = errno;
    unlink(utf8_path.c_str());
    return Fail(error);
  }
  return file;
}

bool CloseStream(std::FILE* file) {
  const bool written = std::fflush(file) == 0;
  const int error = errno;
  Unlock(fileno(file));
  const bool closed = std::fclose(file) == 0;
  if (!written) errno = error;
  return written && closed;
}

bool WriteChunk(std::FILE* stream, const void* data, std::size_t size) {
  return std::fwrite(data, 1, size, stream) == size;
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
