#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Raw sector access to a removable volume, below its file system. Sectors are
// 512 bytes and numbered from the start of the volume. On Windows a volume is
// named by its drive ("E:"); elsewhere, and on Windows for any other name, by
// the path of a disk image file (or, on Linux, a removable block device).

enum class VolumeResult {
  kOk,
  kLockRefused,  // the volume could not be locked for writing
  kFailed,       // not opened, or a transfer failed or moved fewer bytes
};

// A volume held open for a run of chunked transfers (a low-level pass).
// Destroying it releases the volume: handles closed, locks dropped.
class OpenVolume {
 public:
  virtual ~OpenVolume() = default;
  virtual bool Read(void* buffer, std::uint32_t first_sector, std::uint32_t count) = 0;
  // Written data reaches the device before this returns.
  virtual bool Write(const void* buffer, std::uint32_t first_sector, std::uint32_t count) = 0;
};

// Each operation opens what it needs and closes it before it returns.
class Volume {
 public:
  virtual ~Volume() = default;
  // Size in bytes; 0 when it cannot be found.
  virtual std::uint32_t GetDiskSize() = 0;
  virtual VolumeResult ReadSectors(void* buffer, std::uint32_t first_sector,
                                   std::uint32_t count) = 0;
  virtual VolumeResult WriteSectors(const void* buffer, std::uint32_t first_sector,
                                    std::uint32_t count) = 0;
  virtual VolumeResult Open(std::unique_ptr<OpenVolume>& opened) = 0;
};

// Whether `name` is a drive, an upper-case letter and a colon such as "E:".
// Only Windows has drives: elsewhere no name is one.
bool IsDriveName(const std::string& name);

// The volume behind `name`. Nothing is opened yet; the operations fail if the
// name leads nowhere.
std::unique_ptr<Volume> VolumeByName(const std::string& name);

// Keeps other format runs off a volume for as long as it lives: an advisory
// lock on the image or device on Linux, a lock on the image file or a named
// lock for the drive on Windows.
class FormatReservation {
 public:
  virtual ~FormatReservation() = default;
};

enum class ReserveResult {
  kReserved,
  kInUse,   // another format run holds the volume
  kFailed,  // it cannot be opened for writing; the reason is the last error code
};

// Reserves the volume behind `name` for one format run, after checking that
// it opens for writing.
ReserveResult ReserveForFormat(const std::string& name,
                               std::unique_ptr<FormatReservation>& held);

// Why a volume may not be formatted.
enum class TargetProblem {
  kNone,               // it may be
  kMissing,            // no image file or device of that name (Linux)
  kMissingImage,       // no image file of that name, and not a drive name (Windows)
  kUnreadable,         // what it is cannot be found out: `error_code` says why
  kFolder,             // a folder (Windows)
  kNotImageOrDevice,   // neither a regular file nor a block device (Linux)
  kNotRemovable,       // a fixed disk (Linux)
  kNotRemovableDrive,  // a drive that holds no removable disk (Windows)
  kUnknownDevice,      // a block device that the kernel does not describe
  kMounted,            // a device whose file system is mounted
  kBacksMountedLoop,   // an image that the mounted file system of `device` lives in
};

struct TargetCheck {
  TargetProblem problem = TargetProblem::kNone;
  std::uint32_t error_code = 0;  // of kUnreadable
  std::string device;            // of kBacksMountedLoop: the loop device ("/dev/loop0")
};

// Whether `name` may be formatted, and when not, why.
TargetCheck CheckFormatTarget(const std::string& name);

// Makes `path` a new disk image file of `bytes` bytes, all zero. A name
// that is taken, even by a link that leads nowhere, is left alone. False
// when it cannot, with the reason in the last error code and no file left.
bool CreateImageFile(const std::string& path, std::uint64_t bytes);

// Whether CreateImageFile failed with `error_code` because the name is taken.
bool IsNameTakenError(std::uint32_t error_code);

// True for a removable disk of the hard-disk kind (not a floppy drive) on
// Windows; on Linux for a removable block device.
bool IsRemovableDisk(const std::string& name);

}  // namespace platform
