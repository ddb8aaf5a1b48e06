// Volumes on Linux: a disk image file, or a removable block device.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>

#include "platform/posix/block_device.h"
#include "platform/posix/scoped_fd.h"
#include "platform/volume.h"

namespace platform {
namespace {

constexpr std::uint64_t kSectorBytes = 512;

// open(2), tried again when a signal interrupts it: opening a device can wait.
int OpenUninterrupted(const std::string& path, int flags) {
  int fd;
  do {
    fd = open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens for sector transfers. A block device is opened exclusively, which the
// kernel refuses while a file system on it is mounted.
int OpenForTransfer(const std::string& path, bool write) {
  struct stat st;
  int flags = (write ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  if (write && stat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) flags |= O_EXCL;
  return OpenUninterrupted(path, flags);
}

std::uint64_t SizeOfOpen(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return 0;
  if (S_ISREG(st.st_mode)) return static_cast<std::uint64_t>(st.st_size);
  std::uint64_t bytes = 0;
  if (S_ISBLK(st.st_mode) && ioctl(fd, BLKGETSIZE64, &bytes) == 0) return bytes;
  return 0;
}

// Transfers exactly count sectors; anything less is a failure. Reads and
// writes stop at the end of the volume as a device's do, so an image file is
// never extended.
bool Transfer(int fd, std::uint64_t volume_bytes, void* read_into, const void* write_from,
              std::uint32_t first, std::uint32_t count) {
  const std::uint64_t offset = first * kSectorBytes;
  const std::uint64_t length = count * kSectorBytes;
  if (offset + length > volume_bytes) {
    errno = ENOSPC;  // past the end, as a device answers
    return false;
  }
  // A short transfer goes on with the rest: the call that cannot go on
  // leaves the reason (a full disk, a file size limit).
  for (std::uint64_t moved = 0; moved < length;) {
    const off_t at = static_cast<off_t>(offset + moved);
    const ssize_t done = read_into != nullptr
                             ? pread(fd, static_cast<char*>(read_into) + moved, length - moved, at)
                             : pwrite(fd, static_cast<const char*>(write_from) + moved, length - moved, at);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    if (done == 0) {
      errno = EIO;  // the volume ended early
      return false;
    }
    moved += static_cast<std::uint64_t>(done);
  }
  return read_into != nullptr || fdatasync(fd) == 0;
}

class PosixOpenVolume : public OpenVolume {
 public:
  PosixOpenVolume(int fd, std::uint64_t bytes) : fd_(fd), bytes_(bytes) {}
  bool Read(void* buffer, std::uint32_t first, std::uint32_t count) override {
    return Transfer(fd_.get(), bytes_, buffer, nullptr, first, count);
  }
  bool Write(const void* buffer, std::uint32_t first, std::uint32_t count) override {
    return Transfer(fd_.get(), bytes_, nullptr, buffer, first, count);
  }

 private:
  ScopedFd fd_;
  std::uint64_t bytes_;
};

class PosixVolume : public Volume {
 public:
  explicit PosixVolume(std::string path) : path_(std::move(path)) {}

  std::uint32_t GetDiskSize() override {
    ScopedFd fd(OpenForTransfer(path_, false));
    if (!fd.valid()) return 0;
    // Sizes past 32 bits are kept at the largest value, which no layout
    // accepts, rather than wrapped to a small disk's size.
    std::uint64_t bytes = SizeOfOpen(fd.get());
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(bytes);
  }

  VolumeResult ReadSectors(void* buffer, std::uint32_t first, std::uint32_t count) override {
    ScopedFd fd(OpenForTransfer(path_, false));
    if (!fd.valid()) return VolumeResult::kFailed;
    return Transfer(fd.get(), SizeOfOpen(fd.get()), buffer, nullptr, first, count)
               ? VolumeResult::kOk : VolumeResult::kFailed;
  }

  VolumeResult WriteSectors(const void* buffer, std::uint32_t first,
                            std::uint32_t count) override {
    ScopedFd fd(OpenForTransfer(path_, true));
    if (!fd.valid()) return VolumeResult::kFailed;
    return Transfer(fd.get(), SizeOfOpen(fd.get()), nullptr, buffer, first, count)
               ? VolumeResult::kOk : VolumeResult::kFailed;
  }

  VolumeResult Open(std::unique_ptr<OpenVolume>& opened) override {
    int fd = OpenForTransfer(path_, true);
    if (fd < 0) return VolumeResult::kFailed;
    std::uint64_t bytes = SizeOfOpen(fd);
    opened = std::make_unique<PosixOpenVolume>(fd, bytes);
    return VolumeResult::kOk;
  }

 private:
  std::string path_;
};

std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The device's folder in /sys (resolved), or empty.
std::string SysfsPath(dev_t device) {
  std::ostringstream link;
  link << "/sys/dev/block/" << major(device) << ':' << minor(device);
  char resolved[PATH_MAX];
  if (realpath(link.str().c_str(), resolved) == nullptr) return {};
  return resolved;
}

bool IsPartitionFolder(const std::string& sysfs) {
  return access((sysfs + "/partition").c_str(), F_OK) == 0;
}

// The disk's folder in /sys: a partition's removable flag is its disk's.
std::string DiskFolder(const std::string& sysfs) {
  return IsPartitionFolder(sysfs) ? sysfs.substr(0, sysfs.rfind('/')) : sysfs;
}

// True when a file system on the device, or on one of its partitions, is mounted.
bool HasMountedFileSystem(const std::string& device_sysfs) {
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    std::string source = line.substr(0, line.find(' '));
    struct stat st;
    if (source.empty() || source[0] != '/' || stat(source.c_str(), &st) != 0 ||
        !S_ISBLK(st.st_mode))
      continue;
    std::string mounted = SysfsPath(st.st_rdev);
    if (mounted == device_sysfs || mounted.rfind(device_sysfs + "/", 0) == 0) return true;
  }
  return false;
}

// The loop device whose backing file is the file `st` describes and whose
// file system is mounted ("/dev/loop0"); empty when there is none.
std::string MountedLoopOver(const struct stat& st) {
  std::unique_ptr<DIR, int (*)(DIR*)> block(opendir("/sys/block"), closedir);
  if (!block) return {};
  while (const dirent* entry = readdir(block.get())) {
    const std::string name = entry->d_name;
    if (name.rfind("loop", 0) != 0) continue;
    const std::string folder = "/sys/block/" + name;
    struct stat backing;
    const std::string file = ReadFirstLine(folder + "/loop/backing_file");
    if (file.empty() || stat(file.c_str(), &backing) != 0 || backing.st_dev != st.st_dev ||
        backing.st_ino != st.st_ino)
      continue;
    char resolved[PATH_MAX];
    if (realpath(folder.c_str(), resolved) != nullptr && HasMountedFileSystem(resolved))
      return "/dev/" + name;
  }
  return {};
}

}  // namespace

bool IsDriveName(const std::string&) { return false; }

std::unique_ptr<Volume> VolumeByName(const std::string& name) {
  return std::make_unique<PosixVolume>(name);
}

bool IsOnRemovableDisk(const std::string& sysfs) {
  return ReadFirstLine(DiskFolder(sysfs) + "/removable") == "1";
}

namespace {

class PosixReservation : public FormatReservation {
 public:
  explicit PosixReservation(int fd) : fd_(fd) {}

 private:
  ScopedFd fd_;  // the lock goes with the descriptor
};

}  // namespace

ReserveResult ReserveForFormat(const std::string& name,
                               std::unique_ptr<FormatReservation>& held) {
  const int fd = OpenUninterrupted(name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return ReserveResult::kFailed;
  auto reservation = std::make_unique<PosixReservation>(fd);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    return errno == EWOULDBLOCK ? ReserveResult::kInUse : ReserveResult::kFailed;
  held = std::move(reservation);
  return ReserveResult::kReserved;
}

TargetCheck CheckFormatTarget(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT) return {TargetProblem::kMissing, 0, {}};
    return {TargetProblem::kUnreadable, static_cast<std::uint32_t>(errno), {}};
  }
  if (S_ISREG(st.st_mode)) {
    // The kernel writes a mounted file system's blocks through its loop
    // device into this very file.
    std::string loop = MountedLoopOver(st);
    if (!loop.empty()) return {TargetProblem::kBacksMountedLoop, 0, std::move(loop)};
    return {};
  }
  if (!S_ISBLK(st.st_mode)) return {TargetProblem::kNotImageOrDevice, 0, {}};
  const std::string sysfs = SysfsPath(st.st_rdev);
  if (sysfs.empty()) return {TargetProblem::kUnknownDevice, 0, {}};
  // A whole disk that holds partitions is refused later, for the table its
  // first sectors hold.
  if (!IsOnRemovableDisk(sysfs)) return {TargetProblem::kNotRemovable, 0, {}};
  if (HasMountedFileSystem(sysfs)) return {TargetProblem::kMounted, 0, {}};
  return {};
}

bool CreateImageFile(const std::string& path, std::uint64_t bytes) {
  // O_EXCL refuses a name that is taken, a dangling link's too.
  ScopedFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return false;
  if (ftruncate(fd.get(), static_cast<off_t>(bytes)) == 0 && close(fd.release()) == 0) return true;
  const int error = errno;
  unlink(path.c_str());
  errno = error;
  return false;
}

bool IsNameTakenError(std::uint32_t error_code) { return error_code == EEXIST; }

bool IsRemovableDisk(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return false;
  const std::string sysfs = SysfsPath(st.st_rdev);
  return !sysfs.empty() && IsOnRemovableDisk(sysfs);
}

}  // namespace platform
