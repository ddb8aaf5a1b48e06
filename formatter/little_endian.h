/*
 * Reads and writes 16- and 32-bit little-endian fields one byte at a time, so results do not
 * depend on the host's byte order or on alignment; 32-bit values are two 16-bit halves, low half
 * first.
 */
#pragma once
#include <cstdint>

namespace formatter {

// Multi-byte fields on a FAT volume are little-endian.
inline std::uint32_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }
inline void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

}  // namespace formatter
