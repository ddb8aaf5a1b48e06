#pragma once
// The layout of a RIFF file such as a WAV file: a 12-byte head naming the
// form, then chunks, each a four-letter id, a little-endian 32-bit size and
// its bytes, padded to an even count. How a file's chunks are walked is the
// reader's own affair: one may seek, another reads a stream.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/little_endian.h"

namespace platform {

constexpr std::size_t kRiffHeadSize = 12;
constexpr std::size_t kRiffChunkHeaderSize = 8;

// Whether a head is a WAVE form's: "RIFF", the form's size (which recorders
// do not always fill in, so it is not read), "WAVE".
inline bool IsWaveHead(const std::uint8_t head[kRiffHeadSize]) {
  return std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

struct RiffChunk {
  std::uint8_t id[4];
  std::uint32_t size;

  bool Is(const char four_letters[4]) const { return std::memcmp(id, four_letters, 4) == 0; }
  // The bytes from the end of its header to the next chunk's.
  std::uint64_t padded_size() const { return std::uint64_t{size} + (size & 1); }
};

inline RiffChunk RiffChunkOf(const std::uint8_t header[kRiffChunkHeaderSize]) {
  RiffChunk chunk;
  std::memcpy(chunk.id, header, 4);
  chunk.size = GetLe32(header + 4);
  return chunk;
}

}  // namespace platform
