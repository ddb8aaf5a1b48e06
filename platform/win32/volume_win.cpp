// Volumes on Windows: drives through the raw-volume routes of the two system
// families, and disk image files through plain file calls.
#include <windows.h>
#include <winioctl.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/system_info.h"
#include "platform/volume.h"
#include "platform/volume_routes.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

// Every offset and count is in these units: sector 3 with count 2 is byte 1536 and 1024 bytes.
constexpr DWORD kSectorBytes = 512;

// Exact-count transfers at a byte offset; written data is flushed.
bool TransferAt(HANDLE h, void* read_into, const void* write_from, std::uint64_t offset,
                DWORD bytes) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  // Always from the start, so each call is independent of the last.
  if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN)) return false;
  DWORD done = 0;
  const bool moved = read_into != nullptr ? ReadFile(h, read_into, bytes, &done, nullptr)
                                          : WriteFile(h, write_from, bytes, &done, nullptr);
  if (!moved) return false;
  // A short transfer that the system calls a success has met the end.
  if (done != bytes) {
    SetLastError(read_into != nullptr ? ERROR_HANDLE_EOF : ERROR_DISK_FULL);
    return false;
  }
  // A write counts only once FlushFileBuffers succeeds.
  return read_into != nullptr || FlushFileBuffers(h);
}

// ---- The NT family: the volume device of the drive. ------------------------

HANDLE OpenNtVolume(const std::string& drive, DWORD access) {
  // "E:" opens the volume device "\\.\E:"; access 0 is enough for queries.
  return CreateFileA(("\\\\.\\" + drive).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// For control codes with no input or output buffer: lock, dismount, unlock.
bool VolumeControl(HANDLE h, DWORD code) {
  DWORD returned = 0;
  return DeviceIoControl(h, code, nullptr, 0, nullptr, 0, &returned, nullptr) != 0;
}

// The mounted file system keeps the old FAT and directory in its cache and
// would write them back over the new system area; current systems refuse raw
// writes under a mounted file system anyway. A write therefore locks and
// dismounts the volume first, and the next access mounts the new one.
class NtWriteAccess {
 public:
  explicit NtWriteAccess(const std::string& drive)
      : volume_(OpenNtVolume(drive, GENERIC_READ | GENERIC_WRITE)) {
    // The lock fails while anything else holds the volume open; dismount's result is not looked
    // at, and locked_ alone decides the status.
    locked_ = volume_.valid() && VolumeControl(volume_.get(), FSCTL_LOCK_VOLUME);
    if (locked_) VolumeControl(volume_.get(), FSCTL_DISMOUNT_VOLUME);
  }
  ~NtWriteAccess() {
    // Unlocks only what it locked; the handle closes after this.
    if (locked_) VolumeControl(volume_.get(), FSCTL_UNLOCK_VOLUME);
  }
  NtWriteAccess(const NtWriteAccess&) = delete;
  NtWriteAccess& operator=(const NtWriteAccess&) = delete;
  VolumeResult status() const {
    // kFailed when the device would not open, kLockRefused when it opened but would not lock.
    return !volume_.valid() ? VolumeResult::kFailed
                            : locked_ ? VolumeResult::kOk : VolumeResult::kLockRefused;
  }
  HANDLE get() const { return volume_.get(); }

 private:
  ScopedHandle volume_;
  bool locked_ = false;
};

// Keeps one locked and dismounted volume for its whole life, so any number of transfers share one
// lock.
class NtOpenVolume : public OpenVolume {
 public:
  explicit NtOpenVolume(const std::string& drive) : access_(drive) {}
  VolumeResult status() const { return access_.status(); }
  bool Read(void* buffer, std::uint32_t first, std::uint32_t count) override {
    return TransferAt(access_.get(), buffer, nullptr, std::uint64_t{first} * kSectorBytes,
                      count * kSectorBytes);
  }
  bool Write(const void* buffer, std::uint32_t first, std::uint32_t count) override {
    return TransferAt(access_.get(), nullptr, buffer, std::uint64_t{first} * kSectorBytes,
                      count * kSectorBytes);
  }

 private:
  NtWriteAccess access_;
};

bool NtRead(const std::string& drive, void* buffer, std::uint32_t first, std::uint32_t count) {
  // Each call opens and closes the device, with no lock.
  ScopedHandle volume(OpenNtVolume(drive, GENERIC_READ | GENERIC_WRITE));
  return volume.valid() && TransferAt(volume.get(), buffer, nullptr,
                                      std::uint64_t{first} * kSectorBytes, count * kSectorBytes);
}

VolumeResult NtWrite(const std::string& drive, const void* buffer, std::uint32_t first,
                     std::uint32_t count) {
  // Locked for this one write, and unlocked as `access` leaves scope after the flush.
  NtWriteAccess access(drive);
  if (access.status() != VolumeResult::kOk) return access.status();
  return TransferAt(access.get(), nullptr, buffer, std::uint64_t{first} * kSectorBytes,
                    count * kSectorBytes)
             ? VolumeResult::kOk : VolumeResult::kFailed;
}

bool NtIsRemovableDisk(const std::string& drive) {
  // Access 0: geometry needs no read or write rights.
  ScopedHandle volume(OpenNtVolume(drive, 0));
  if (!volume.valid()) return false;
  std::uint8_t geometry[480] = {};
  DWORD returned = 0;
  if (!DeviceIoControl(volume.get(), IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0, geometry,
                       sizeof geometry, &returned, nullptr) ||
      returned == 0)
    return false;
  // True only for RemovableMedia; fixed disks and every other media type give false.
  return reinterpret_cast<const DISK_GEOMETRY*>(geometry)->MediaType == RemovableMedia;
}

// The volume's length as its driver gives it; nothing when it will not say.
std::optional<std::uint64_t> NtVolumeLength(const std::string& drive) {
  ScopedHandle volume(OpenNtVolume(drive, GENERIC_READ));
  GET_LENGTH_INFORMATION length{};
  DWORD returned = 0;
  // Nothing when the device will not open, the call fails or is short, or the length is not
  // positive.
  if (!volume.valid() ||
      !DeviceIoControl(volume.get(), IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0, &length,
                       sizeof length, &returned, nullptr) ||
      returned < sizeof length || length.Length.QuadPart <= 0)
    return std::nullopt;
  return static_cast<std::uint64_t>(length.Length.QuadPart);
}

std::uint32_t NtDiskSize(const std::string& drive) {
  char device[128] = {};
  // Maps "E:" to the name of its device, which decides how the size is found.
  if (QueryDosDeviceA(drive.c_str(), device, sizeof device) == 0) return 0;
  const DeviceNameRule rule = ParseDosDeviceName(device);
  if (rule.kind == DeviceNameRule::kProbe) {
    std::vector<std::uint8_t> sector(kSectorBytes);
    const auto read = [&](std::uint32_t s) { return NtRead(drive, sector.data(), s, 1); };
    // Sizes by sector reads, then weighs that against the driver's length; each read opens the
    // volume anew into the shared one-sector buffer.
    return ConfirmVolumeSize(ProbeVolumeSize(read), NtVolumeLength(drive), read);
  }
  // Rules other than these two give 0, which stands for an unknown size.
  if (rule.kind != DeviceNameRule::kPhysicalDrive) return 0;
  ScopedHandle disk(CreateFileA(("\\\\.\\PHYSICALDRIVE" + std::to_string(rule.disk_number)).c_str(),
                                GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!disk.valid()) return 0;
  // Aligned for the 64-bit fields of the layout records read through the cast.
  alignas(8) std::uint8_t layout[800] = {};
  DWORD returned = 0;
  if (!DeviceIoControl(disk.get(), IOCTL_DISK_GET_DRIVE_LAYOUT, nullptr, 0, layout,
                       sizeof layout, &returned, nullptr) ||
      returned == 0)
    return 0;
  // Only the first partition's length is used.
  const LONGLONG length =
      reinterpret_cast<const DRIVE_LAYOUT_INFORMATION*>(layout)->PartitionEntry[0].PartitionLength.QuadPart;
  // Larger partitions keep the largest size, which no layout accepts, rather
  // than wrapping round to a small disk's size.
  return length > static_cast<LONGLONG>(UINT32_MAX) ? UINT32_MAX
                                                    : static_cast<std::uint32_t>(length);
}

// ---- The 95/98/ME family: VWIN32 and interrupt 21h. -------------------------
// Its records carry 32-bit buffer addresses and the device exists only on
// that family, so only the 32-bit build has this route.
#if !defined(_WIN64)

HANDLE OpenVwin32() {
  return CreateFileA("\\\\.\\vwin32", 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// The low 32 bits of a pointer, the whole of it in the 32-bit build.
std::uint32_t Address(const void* p) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

bool CallDos(HANDLE vwin32, DWORD code, DiocRegisters regs) {
  DWORD returned = 0;
  // The registers go in and come back through the same record.
  const BOOL ok = DeviceIoControl(vwin32, code, &regs, sizeof regs, &regs, sizeof regs,
                                  &returned, nullptr);
  // ServiceSucceeded judges both the call and the registers it returned.
  return ServiceSucceeded(ok != 0, regs);
}

bool Vwin32DeviceParams(const std::string& drive, std::uint8_t* params) {
  ScopedHandle vwin32(OpenVwin32());
  return vwin32.valid() &&
         CallDos(vwin32.get(), kDiocDosIoctl,
                 GetDeviceParametersCall(DriveNumber(drive), Address(params)));
}

bool LockVolume(const std::string& drive) {
  ScopedHandle vwin32(OpenVwin32());
  // Each of these opens its own device handle and closes it on return.
  return vwin32.valid() && CallDos(vwin32.get(), kDiocDosIoctl, LockVolumeCall(DriveNumber(drive)));
}

bool UnlockVolume(const std::string& drive) {
  ScopedHandle vwin32(OpenVwin32());
  return vwin32.valid() &&
         CallDos(vwin32.get(), kDiocDosIoctl, UnlockVolumeCall(DriveNumber(drive)));
}

bool Vwin32Transfer(HANDLE vwin32, const std::string& drive, bool write, const void* buffer,
                    std::uint32_t first, std::uint32_t count) {
  // The packet names the first sector, the count in 16 bits and the buffer's address; its own
  // address goes into the registers.
  DiskIo packet{first, static_cast<std::uint16_t>(count), Address(buffer)};
  return CallDos(vwin32, kDiocDosDriveInfo,
                 AbsoluteSectorCall(write, DriveNumber(drive), Address(&packet)));
}

// A low-level pass holds the device open and the volume locked throughout.
class Vwin32OpenVolume : public OpenVolume {
 public:
  // Takes over the device handle; the drive is locked before this is built, and the destructor
  // unlocks it.
  Vwin32OpenVolume(HANDLE vwin32, std::string drive) : vwin32_(vwin32), drive_(std::move(drive)) {}
  ~Vwin32OpenVolume() override { UnlockVolume(drive_); }
  bool Read(void* buffer, std::uint32_t first, std::uint32_t count) override {
    return Vwin32Transfer(vwin32_.get(), drive_, false, buffer, first, count);
  }
  bool Write(const void* buffer, std::uint32_t first, std::uint32_t count) override {
    return Vwin32Transfer(vwin32_.get(), drive_, true, buffer, first, count);
  }

 private:
  ScopedHandle vwin32_;
  std::string drive_;
};

#endif  // !_WIN64

// ---- Drives -----------------------------------------------------------------

class DriveVolume : public Volume {
 public:
  explicit DriveVolume(std::string drive) : drive_(std::move(drive)) {}

  std::uint32_t GetDiskSize() override {
#if !defined(_WIN64)
    // Only the 32-bit build on the 95/98/ME family reads the size from the device parameters; 0
    // when they cannot be read.
    if (RouteForOsFamily(GetOsFamily()) == Route::kVwin32) {
      std::uint8_t params[kDeviceParamsBytes] = {};
      return Vwin32DeviceParams(drive_, params) ? SizeFromDeviceParams(params) : 0;
    }
#endif
    return NtDiskSize(drive_);
  }

  VolumeResult ReadSectors(void* buffer, std::uint32_t first, std::uint32_t count) override {
#if !defined(_WIN64)
    ScopedHandle vwin32(OpenVwin32());
    // The route depends on whether VWIN32 opened; its handle closes on return either way.
    if (RouteForSectorOperations(vwin32.valid()) == Route::kVwin32)
      return Vwin32Transfer(vwin32.get(), drive_, false, buffer, first, count)
                 ? VolumeResult::kOk : VolumeResult::kFailed;
#endif
    return NtRead(drive_, buffer, first, count) ? VolumeResult::kOk : VolumeResult::kFailed;
  }

  VolumeResult WriteSectors(const void* buffer, std::uint32_t first,
                            std::uint32_t count) override {
#if !defined(_WIN64)
    ScopedHandle vwin32(OpenVwin32());
    if (RouteForSectorOperations(vwin32.valid()) == Route::kVwin32) {
      // Locked per write; the unlock follows whether or not the transfer succeeded.
      if (!LockVolume(drive_)) return VolumeResult::kLockRefused;
      const bool written = Vwin32Transfer(vwin32.get(), drive_, true, buffer, first, count);
      UnlockVolume(drive_);
      return written ? VolumeResult::kOk : VolumeResult::kFailed;
    }
#endif
    return NtWrite(drive_, buffer, first, count);
  }

  VolumeResult Open(std::unique_ptr<OpenVolume>& opened) override {
#if !defined(_WIN64)
    ScopedHandle vwin32(OpenVwin32());
    if (RouteForSectorOperations(vwin32.valid()) == Route::kVwin32) {
      if (!LockVolume(drive_)) return VolumeResult::kLockRefused;
      // release() hands the handle to the open volume, so it is not closed here.
      opened = std::make_unique<Vwin32OpenVolume>(vwin32.release(), drive_);
      return VolumeResult::kOk;
    }
#endif
    auto nt = std::make_unique<NtOpenVolume>(drive_);
    const VolumeResult status = nt->status();
    // `opened` is left untouched unless the lock was taken.
    if (status == VolumeResult::kOk) opened = std::move(nt);
    return status;
  }

 private:
  std::string drive_;
};

// ---- Image files --------------------------------------------------------------

HANDLE OpenImage(const std::string& path, bool write) {
  // Other handles may read and write the image meanwhile.
  return CreateFileW(Widen(path).c_str(), GENERIC_READ | (write ? GENERIC_WRITE : 0),
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::uint64_t ImageBytes(HANDLE h) {
  LARGE_INTEGER size;
  // 0 when the size cannot be read, and then every transfer of a sector or more is refused.
  return GetFileSizeEx(h, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
}

// Transfers stop at the end of the image as a device's do: it never grows.
bool ImageTransfer(HANDLE h, void* into, const void* from, std::uint32_t first,
                   std::uint32_t count) {
  const std::uint64_t offset = std::uint64_t{first} * kSectorBytes;
  const std::uint64_t bytes = std::uint64_t{count} * kSectorBytes;
  // In 64 bits, so no product wraps. E.g. an image of 1474560 bytes has 2880 sectors: first 2879
  // with count 1 ends exactly at the end and passes, first 2880 is refused.
  if (offset + bytes > ImageBytes(h)) {
    SetLastError(ERROR_DISK_FULL);  // past the end, as a device answers
    return false;
  }
  return TransferAt(h, into, from, offset, static_cast<DWORD>(bytes));
}

class ImageOpenVolume : public OpenVolume {
 public:
  // Owns the handle for the life of the open volume.
  explicit ImageOpenVolume(HANDLE h) : file_(h) {}
  bool Read(void* buffer, std::uint32_t first, std::uint32_t count) override {
    return ImageTransfer(file_.get(), buffer, nullptr, first, count);
  }
  bool Write(const void* buffer, std::uint32_t first, std::uint32_t count) override {
    return ImageTransfer(file_.get(), nullptr, buffer, first, count);
  }

 private:
  ScopedHandle file_;
};

class ImageVolume : public Volume {
 public:
  explicit ImageVolume(std::string path) : path_(std::move(path)) {}
  std::uint32_t GetDiskSize() override {
    ScopedHandle file(OpenImage(path_, false));
    const std::uint64_t bytes = file.valid() ? ImageBytes(file.get()) : 0;
    // Images beyond UINT32_MAX bytes report UINT32_MAX.
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(bytes);
  }
  VolumeResult ReadSectors(void* buffer, std::uint32_t first, std::uint32_t count) override {
    // Each call opens and closes the image; only a write asks for write access.
    ScopedHandle file(OpenImage(path_, false));
    return file.valid() && ImageTransfer(file.get(), buffer, nullptr, first, count)
               ? VolumeResult::kOk : VolumeResult::kFailed;
  }
  VolumeResult WriteSectors(const void* buffer, std::uint32_t first,
                            std::uint32_t count) override {
    ScopedHandle file(OpenImage(path_, true));
    return file.valid() && ImageTransfer(file.get(), nullptr, buffer, first, count)
               ? VolumeResult::kOk : VolumeResult::kFailed;
  }
  VolumeResult Open(std::unique_ptr<OpenVolume>& opened) override {
    // Open keeps one read-write handle for the life of the ImageOpenVolume.
    HANDLE h = OpenImage(path_, true);
    if (h == INVALID_HANDLE_VALUE) return VolumeResult::kFailed;
    opened = std::make_unique<ImageOpenVolume>(h);
    return VolumeResult::kOk;
  }

 private:
  std::string path_;
};

// Keeps a second run off an image: a lock on one byte far past any data,
// which blocks no transfer of the image itself.
class ImageReservation : public FormatReservation {
 public:
  explicit ImageReservation(HANDLE h) : file_(h) {}
  ~ImageReservation() override {
    // Unlocks before the handle closes, since members are destroyed after this body.
    if (locked_) UnlockFile(file_.get(), kLockedOffset, kLockedOffsetHigh, 1, 0);
  }
  bool Lock() {
    // LockFile does not wait: a byte already locked elsewhere fails at once with
    // ERROR_LOCK_VIOLATION.
    locked_ = LockFile(file_.get(), kLockedOffset, kLockedOffsetHigh, 1, 0) != 0;
    return locked_;
  }

 private:
  static constexpr DWORD kLockedOffset = 0xFFFFFFFEu, kLockedOffsetHigh = 0x7FFFFFFFu;
  ScopedHandle file_;
  bool locked_ = false;
};

bool DriveOpensForWriting(const std::string& drive) {
#if !defined(_WIN64)
  // The 95/98/ME route opens nothing of the drive's own.
  if (RouteForOsFamily(GetOsFamily()) == Route::kVwin32) return true;
#endif
  // The handle only proves the drive opens read-write and closes at once.
  return ScopedHandle(OpenNtVolume(drive, GENERIC_READ | GENERIC_WRITE)).valid();
}

// A drive is reserved by name: the volume lock itself would keep the file
// system off the drive, which a bootable run copies its files through.
class DriveReservation : public FormatReservation {
 public:
  explicit DriveReservation(HANDLE mutex) : mutex_(mutex) {}

 private:
  // Closing the last handle of the named mutex ends the reservation.
  ScopedHandle mutex_;
};

}  // namespace

ReserveResult ReserveForFormat(const std::string& name,
                               std::unique_ptr<FormatReservation>& held) {
  if (IsDriveName(name)) {
    if (!DriveOpensForWriting(name)) return ReserveResult::kFailed;
    // One name per drive letter, e.g. "E:" uses "formatter-run-E".
    HANDLE mutex = CreateMutexA(nullptr, FALSE, ("formatter-run-" + name.substr(0, 1)).c_str());
    if (mutex == nullptr) return ReserveResult::kFailed;
    // Read straight after CreateMutexA: a mutex that already existed is held by another run,
    // though the call succeeded.
    const bool taken = GetLastError() == ERROR_ALREADY_EXISTS;
    // Built before the check so that the handle closes on the kInUse path too.
    auto reservation = std::make_unique<DriveReservation>(mutex);
    if (taken) return ReserveResult::kInUse;
    held = std::move(reservation);
    return ReserveResult::kReserved;
  }
  HANDLE file = OpenImage(name, true);
  if (file == INVALID_HANDLE_VALUE) return ReserveResult::kFailed;
  auto reservation = std::make_unique<ImageReservation>(file);
  if (!reservation->Lock())
    return GetLastError() == ERROR_LOCK_VIOLATION ? ReserveResult::kInUse : ReserveResult::kFailed;
  held = std::move(reservation);
  return ReserveResult::kReserved;
}

bool CreateImageFile(const std::string& path, std::uint64_t bytes) {
  const std::wstring wide = Widen(path);
  bool sized;
  {
    // CREATE_NEW refuses a name that is taken, a link's too.
    ScopedHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    // Fails without deleting anything, so a file that was there already is never removed.
    if (!file.valid()) return false;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(bytes);
    // The length is set by moving the end; no data is written. release() leaves the ScopedHandle
    // empty, so a failed close counts as a failure and the handle is not closed twice.
    sized = SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()) &&
            CloseHandle(file.release());
  }
  if (sized) return true;
  const DWORD error = GetLastError();
  // The partial file goes, and the first failure's error is put back.
  DeleteFileW(wide.c_str());
  SetLastError(error);
  return false;
}

bool IsNameTakenError(std::uint32_t error_code) {
  // CREATE_NEW reports a taken name as ERROR_FILE_EXISTS, CreateDirectory as ERROR_ALREADY_EXISTS.
  return error_code == ERROR_FILE_EXISTS || error_code == ERROR_ALREADY_EXISTS;
}

bool IsRemovableDisk(const std::string& drive) {
  if (!IsDriveName(drive)) return false;
#if !defined(_WIN64)
  if (RouteForOsFamily(GetOsFamily()) == Route::kVwin32) {
    std::uint8_t params[kDeviceParamsBytes] = {};
    return Vwin32DeviceParams(drive, params) && IsFixedDiskType(params);
  }
#endif
  return NtIsRemovableDisk(drive);
}

bool IsDriveName(const std::string& name) {
  // Only an upper-case letter and a colon; "e:" or "E:\" is taken as an image path by
  // VolumeByName.
  return name.size() == 2 && name[1] == ':' && name[0] >= 'A' && name[0] <= 'Z';
}

std::unique_ptr<Volume> VolumeByName(const std::string& name) {
  if (IsDriveName(name)) return std::make_unique<DriveVolume>(name);
  return std::make_unique<ImageVolume>(name);
}

TargetCheck CheckFormatTarget(const std::string& name) {
  if (IsDriveName(name)) {
    // Both the system's drive type for the root ("E:\") and the disk's own media must say
    // removable.
    if (GetDriveTypeA((name + "\\").c_str()) != DRIVE_REMOVABLE || !IsRemovableDisk(name))
      return {TargetProblem::kNotRemovableDrive, 0, {}};
    return {};
  }
  const DWORD attributes = GetFileAttributesW(Widen(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {TargetProblem::kMissingImage, 0, {}};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {TargetProblem::kFolder, 0, {}};
  // {} is returned when every check passes.
  return {};
}

}  // namespace platform
