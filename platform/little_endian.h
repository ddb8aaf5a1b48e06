#pragma once
// Multi-byte fields stored little-endian (FAT volumes, RIFF files, device
// parameter blocks), read and written byte by byte whatever the order of the
// machine.
#include <cstdint>

namespace platform {

constexpr std::uint32_t GetLe16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
constexpr std::uint32_t GetLe32(const std::uint8_t* p) { return GetLe16(p) | (GetLe16(p + 2) << 16); }

inline void PutLe16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void PutLe32(std::uint8_t* p, std::uint32_t v) {
  PutLe16(p, v);
  PutLe16(p + 2, v >> 16);
}

}  // namespace platform
