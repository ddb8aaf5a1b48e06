#pragma once
// The pure rules of the Windows volume routes: which route an operation
// takes, the records the 95/98/ME interrupt 21h services exchange, how a
// device name leads to the disk's size. Kept apart from the calls so that
// they are tested on every platform.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/little_endian.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace platform {

enum class Route { kVwin32, kNt };

// The drive queries follow the OS family; the sector operations follow
// whether the VWIN32 device opens. Both agree on every supported system.
inline Route RouteForOsFamily(OsFamily family) {
  return family == OsFamily::kWindows9x ? Route::kVwin32 : Route::kNt;
}
inline Route RouteForSectorOperations(bool vwin32_opened) {
  return vwin32_opened ? Route::kVwin32 : Route::kNt;
}

// "E:" names drive 5, as the MS-DOS services count.
inline std::uint32_t DriveNumber(const std::string& drive) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(drive.at(0))) - 0x40;
}

#pragma pack(push, 1)
// The register record of a VWIN32 DeviceIoControl call.
struct DiocRegisters {
  std::uint32_t ebx, edx, ecx, eax, edi, esi, flags;
};
// The packet of an absolute sector read or write (interrupt 21h, 7305h).
struct DiskIo {
  std::uint32_t first_sector;
  std::uint16_t sector_count;
  std::uint32_t buffer_address;
};
#pragma pack(pop)
static_assert(sizeof(DiocRegisters) == 28, "the register record is 28 bytes");
static_assert(sizeof(DiskIo) == 10, "the sector packet is 10 bytes, packed");

constexpr std::uint32_t kDiocDosIoctl = 1;      // interrupt 21h, 440Dh
constexpr std::uint32_t kDiocDosDriveInfo = 6;  // interrupt 21h, 7305h
constexpr std::uint32_t kCarryFlag = 1;

inline DiocRegisters GetDeviceParametersCall(std::uint32_t drive_number,
                                             std::uint32_t params_address) {
  return {drive_number, params_address, 0x0860, 0x440D, 0, 0, kCarryFlag};
}
// Level-0 logical-volume lock: the level goes in BH, which stays 0.
inline DiocRegisters LockVolumeCall(std::uint32_t drive_number) {
  return {drive_number, 0, 0x484A, 0x440D, 0, 0, 0};
}
inline DiocRegisters UnlockVolumeCall(std::uint32_t drive_number) {
  return {drive_number, 0, 0x486A, 0x440D, 0, 0, 0};
}
inline DiocRegisters AbsoluteSectorCall(bool write, std::uint32_t drive_number,
                                        std::uint32_t packet_address) {
  return {packet_address, drive_number, 0xFFFFFFFFu, 0x7305, 0, write ? 0x6001u : 0u, 0};
}
// A service succeeded when the call did and the carry flag came back clear.
inline bool ServiceSucceeded(bool call_succeeded, const DiocRegisters& returned) {
  return call_succeeded && (returned.flags & kCarryFlag) == 0;
}

// The device-parameters block the 440Dh/0860h service fills (BPB from byte 7).
constexpr std::size_t kDeviceParamsBytes = 256;
constexpr std::uint8_t kDeviceTypeFixedDisk = 5;

inline bool IsFixedDiskType(const std::uint8_t* params) { return params[1] == kDeviceTypeFixedDisk; }

inline std::uint32_t SizeFromDeviceParams(const std::uint8_t* params) {
  const std::uint32_t bytes_per_sector = GetLe16(params + 7);
  const std::uint32_t total16 = GetLe16(params + 0x0F);
  const std::uint32_t total32 = GetLe32(params + 0x1C);
  return bytes_per_sector * (total16 != 0 ? total16 : total32);
}

// What QueryDosDevice's answer says about measuring the drive.
struct DeviceNameRule {
  enum Kind { kProbe, kPhysicalDrive, kUnknown } kind;
  int disk_number;  // for kPhysicalDrive
};

inline DeviceNameRule ParseDosDeviceName(std::string name) {
  name = ToUpperAscii(name);
  if (name.find("HARDDISKVOLUME") != std::string::npos) return {DeviceNameRule::kProbe, 0};
  const std::size_t at = name.find("HARDDISK");
  if (at == std::string::npos) return {DeviceNameRule::kUnknown, 0};
  // Every digit counts: Harddisk12 is disk 12, not disk 1.
  int disk = 0;
  std::size_t i = at + 8;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && disk < 100000; ++i)
    disk = disk * 10 + (name[i] - '0');
  if (i == at + 8) return {DeviceNameRule::kUnknown, 0};
  return {DeviceNameRule::kPhysicalDrive, disk};
}

// Sizes of the player's partitioned disks, tried in order: the first sector
// that cannot be read ends the volume. 0 when every probe reads.
inline std::uint32_t ProbeVolumeSize(const std::function<bool(std::uint32_t)>& read_sector) {
  for (std::uint32_t sector : {60669u, 125181u, 254205u, 512127u})
    if (!read_sector(sector)) return sector * 512;
  return 0;
}

// The size to use for a probed volume. The probe overstates a volume whose
// end lies between its steps (a 100000-sector volume measures 125181), so
// the volume's own length, when the system gives it, caps the probe (and
// stands in when every probe read); without it the size must prove itself by
// its last sector reading. 0 when nothing confirms a size.
inline std::uint32_t ConfirmVolumeSize(std::uint32_t probed, std::optional<std::uint64_t> length,
                                       const std::function<bool(std::uint32_t)>& read_sector) {
  if (length) {
    const std::uint64_t bytes = probed == 0 ? *length : std::min<std::uint64_t>(probed, *length);
    // Larger volumes keep the largest size, which no layout accepts, rather
    // than wrapping round to a small disk's size.
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes);
  }
  if (probed < 512 || !read_sector(probed / 512 - 1)) return 0;
  return probed;
}

}  // namespace platform
