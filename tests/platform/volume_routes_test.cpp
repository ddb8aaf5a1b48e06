#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/volume_routes.h"

namespace platform {
namespace {

TEST(VolumeRoutes, RecordLayoutsAreTheServicesOwn) {
  EXPECT_EQ(offsetof(DiocRegisters, ebx), 0u);
  EXPECT_EQ(offsetof(DiocRegisters, edx), 4u);
  EXPECT_EQ(offsetof(DiocRegisters, ecx), 8u);
  EXPECT_EQ(offsetof(DiocRegisters, eax), 12u);
  EXPECT_EQ(offsetof(DiocRegisters, edi), 16u);
  EXPECT_EQ(offsetof(DiocRegisters, esi), 20u);
  EXPECT_EQ(offsetof(DiocRegisters, flags), 24u);
  EXPECT_EQ(offsetof(DiskIo, first_sector), 0u);
  EXPECT_EQ(offsetof(DiskIo, sector_count), 4u);
  EXPECT_EQ(offsetof(DiskIo, buffer_address), 6u);
}

TEST(VolumeRoutes, ServiceCallsCarryTheirRegisters) {
  struct Case {
    DiocRegisters regs;
    std::uint32_t ebx, edx, ecx, eax, esi, flags;
  } cases[] = {
      {GetDeviceParametersCall(5, 0x1234), 5, 0x1234, 0x0860, 0x440D, 0, 1},
      {LockVolumeCall(5), 5, 0, 0x484A, 0x440D, 0, 0},
      {UnlockVolumeCall(5), 5, 0, 0x486A, 0x440D, 0, 0},
      {AbsoluteSectorCall(false, 5, 0x5678), 0x5678, 5, 0xFFFFFFFF, 0x7305, 0, 0},
      {AbsoluteSectorCall(true, 5, 0x5678), 0x5678, 5, 0xFFFFFFFF, 0x7305, 0x6001, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.regs.ebx, c.ebx);
    EXPECT_EQ(c.regs.edx, c.edx);
    EXPECT_EQ(c.regs.ecx, c.ecx);
    EXPECT_EQ(c.regs.eax, c.eax);
    EXPECT_EQ(c.regs.esi, c.esi);
    EXPECT_EQ(c.regs.flags, c.flags);
  }
  DiocRegisters returned{};
  EXPECT_TRUE(ServiceSucceeded(true, returned));
  returned.flags = 0x203;  // carry set among other flags
  EXPECT_FALSE(ServiceSucceeded(true, returned));
  returned.flags = 0;
  EXPECT_FALSE(ServiceSucceeded(false, returned));
}

TEST(VolumeRoutes, RouteChoice) {
  EXPECT_EQ(RouteForOsFamily(OsFamily::kWindows9x), Route::kVwin32);
  EXPECT_EQ(RouteForOsFamily(OsFamily::kWindowsNt), Route::kNt);
  EXPECT_EQ(RouteForSectorOperations(true), Route::kVwin32);
  EXPECT_EQ(RouteForSectorOperations(false), Route::kNt);
  EXPECT_EQ(DriveNumber("A:"), 1u);
  EXPECT_EQ(DriveNumber("E:"), 5u);
}

TEST(VolumeRoutes, DeviceParametersGiveTypeAndSize) {
  std::uint8_t params[kDeviceParamsBytes] = {};
  params[1] = 5;
  params[7] = 0x00;  // 512 bytes per sector
  params[8] = 0x02;
  params[0x0F] = 0x00;  // 16-bit total 0: the 32-bit total counts
  params[0x1C] = 0xFD;  // 125181 = 0x1E8FD
  params[0x1D] = 0xE8;
  params[0x1E] = 0x01;
  EXPECT_TRUE(IsFixedDiskType(params));
  EXPECT_EQ(SizeFromDeviceParams(params), 125181u * 512);
  params[0x0F] = 0x00;
  params[0x10] = 0xF0;  // 61440 in the 16-bit field wins
  EXPECT_EQ(SizeFromDeviceParams(params), 61440u * 512);
  for (std::uint8_t type : {0, 1, 2, 7, 8}) {
    params[1] = type;  // floppy kinds and everything else
    EXPECT_FALSE(IsFixedDiskType(params));
  }
}

TEST(VolumeRoutes, DeviceNamesLeadToProbeOrPhysicalDrive) {
  DeviceNameRule physical = ParseDosDeviceName("\\Device\\Harddisk1\\DP(1)0-0+3");
  EXPECT_EQ(physical.kind, DeviceNameRule::kPhysicalDrive);
  EXPECT_EQ(physical.disk_number, 1);
  EXPECT_EQ(ParseDosDeviceName("\\Device\\HarddiskVolume3").kind, DeviceNameRule::kProbe);
  EXPECT_EQ(ParseDosDeviceName("\\Device\\Floppy0").kind, DeviceNameRule::kUnknown);
  EXPECT_EQ(ParseDosDeviceName("\\Device\\Harddisk").kind, DeviceNameRule::kUnknown);
  // Every digit of the disk number counts.
  EXPECT_EQ(ParseDosDeviceName("\\Device\\Harddisk12\\DP(1)0-0+d").disk_number, 12);
  EXPECT_EQ(ParseDosDeviceName("\\Device\\Harddisk103\\Partition1").disk_number, 103);
}

// A volume of `sectors` sectors seen through the NT route: the probe reads
// fail past its end, and the length the driver gives may be missing.
struct SimulatedVolume {
  explicit SimulatedVolume(std::uint32_t n) : sectors(n) {}
  std::uint32_t sectors;
  std::vector<std::uint32_t> asked;
  bool Read(std::uint32_t sector) {
    asked.push_back(sector);
    return sector < sectors;
  }
  std::uint32_t Size(std::optional<std::uint64_t> length) {
    const auto read = [this](std::uint32_t s) { return Read(s); };
    return ConfirmVolumeSize(ProbeVolumeSize(read), length, read);
  }
};

TEST(VolumeRoutes, TheVolumesOwnLengthOrItsLastSectorConfirmsTheProbe) {
  // The probe alone measures a 100000-sector volume as 125181 sectors; its
  // length gives the true size, and without one the size is refused, since
  // sector 125180 does not read.
  SimulatedVolume volume{100000};
  EXPECT_EQ(volume.Size(std::uint64_t{100000} * 512), 100000u * 512);
  EXPECT_EQ(volume.Size(std::nullopt), 0u);
  EXPECT_EQ(volume.asked.back(), 125180u);
  // A length larger than the probe's answer does not raise it.
  EXPECT_EQ(volume.Size(std::uint64_t{130000} * 512), 125181u * 512);

  // A volume of exactly a probed size proves itself by its last sector.
  SimulatedVolume exact{125181};
  EXPECT_EQ(exact.Size(std::nullopt), 125181u * 512);
  EXPECT_EQ(exact.asked.back(), 125180u);

  // Past every probe step only the length tells the size; past 4 GiB it is
  // kept at the largest value, which no layout accepts.
  SimulatedVolume large{1u << 21};
  EXPECT_EQ(large.Size(std::nullopt), 0u);
  EXPECT_EQ(large.Size(std::uint64_t{1} << 30), 1u << 30);
  EXPECT_EQ(large.Size(std::uint64_t{5} << 30), 0xFFFFFFFFu);
}

TEST(VolumeRoutes, ProbeReadsTheKnownSizesInOrder) {
  std::vector<std::uint32_t> asked;
  auto readable_below = [&](std::uint32_t limit) {
    return [&asked, limit](std::uint32_t sector) {
      asked.push_back(sector);
      return sector < limit;
    };
  };
  EXPECT_EQ(ProbeVolumeSize(readable_below(125181)), 64092672u);
  EXPECT_EQ(asked, (std::vector<std::uint32_t>{60669, 125181}));
  asked.clear();
  EXPECT_EQ(ProbeVolumeSize(readable_below(0xFFFFFFFF)), 0u);
  EXPECT_EQ(asked, (std::vector<std::uint32_t>{60669, 125181, 254205, 512127}));
  EXPECT_EQ(ProbeVolumeSize(readable_below(0)), 60669u * 512);
}

}  // namespace
}  // namespace platform
