#pragma once
// The recording file as every converter reads it, from a file or from memory:
// the kind byte at its start, then 512-byte blocks of stored records, which
// are rewritten into the decoders' bitstream of little-endian words.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "converter/recording_kind_table.h"

namespace converter {

// The whole body blocks of a recording of `size` bytes.
std::uint64_t RecordingBlocks(std::uint64_t size);

// The bytes at the end of a recording that make no whole block and are not
// converted.
std::uint64_t SkippedTrailingBytes(std::uint64_t recording_size);

// The size of the samples that the decoder of an extracted kind makes of a
// recording of `recording_size` bytes: 8000 16-bit samples a second from its
// whole blocks. 0 for the other kinds.
std::uint64_t DecodedAudioBytes(RecordingKind kind, std::uint64_t recording_size);

// The frames the decoder of an extracted kind counts for a recording of
// `recording_size` bytes: two for each 22-byte record, one for each 10-byte
// record of its whole blocks. 0 for the other kinds.
std::uint64_t DecodedFrames(RecordingKind kind, std::uint64_t recording_size);

// The most samples a WAV file can hold: its RIFF size, 36 bytes more, is a
// 32-bit number.
constexpr std::uint64_t kMostWavAudioBytes = 0xFFFFFFFFull - 36;

// Rewrites `count` stored blocks into their records' words, block after
// block, without the spare bytes: count * words_per_block() bytes.
void ReorderBlocks(const RecordLayout& layout, const std::uint8_t* stored, std::size_t count,
                   std::uint8_t* words);

// The same for one block, calling `after_pair` once each byte pair is in
// place (a dialog hands a waiting window message over there).
void ReorderBlockPairByPair(const RecordLayout& layout, const std::uint8_t* stored, std::uint8_t* words,
                            const std::function<void()>& after_pair);

}  // namespace converter
