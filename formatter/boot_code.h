#pragma once
#include <cstddef>
#include <cstdint>

namespace formatter {

// The machine code placed at boot-sector offset 0x3E. It may fill the area up
// to 0x183, where the boot image's texts begin; it finds those texts and the
// system file names at their fixed offsets.
struct BootCode {
  const std::uint8_t* bytes;
  std::size_t size;
};

BootCode BootLoaderCode();

}  // namespace formatter
