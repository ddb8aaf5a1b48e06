#pragma once
// The two bitstream formats the decoder blocks serve: the 4.4 kbit/s format of
// the player's sbs files (20 ms frames of two 80-sample subframes, two frames a
// 22-byte record) and standard 8 kbit/s frames (10 ms frames of two 40-sample
// subframes, one frame a 10-byte record). Everything that differs between them
// is here; the decoding blocks take it as a parameter.
#include <cstdint>

namespace decoder {

constexpr int kParamsPerFrame = 11;
constexpr int kMaxSubframe = 80;
constexpr int kMaxFrame = 2 * kMaxSubframe;
constexpr int kMaxRecordBytes = 22;
constexpr int kMaxFramesPerRecord = 2;

// Positions of the frame parameters, in stream order.
enum FrameParam { kLsfA, kLsfB, kLag1, kParity, kPos1, kSign1, kGain1, kLag2, kPos2, kSign2, kGain2 };

struct FrameFormat {
  int subframe;           // samples per subframe; a frame has two
  int record_bytes;       // bytes per record, read as little-endian words
  int frames_per_record;
  // Bits per frame parameter, in stream order.
  uint8_t widths[kParamsPerFrame];
  // Bits of each pulse position index in the fixed codebook: the tracks hold
  // 2^track_bits positions spaced by 5.
  int track_bits;

  int frame() const { return 2 * subframe; }
};

// 4.4 kbit/s: 88 bits a frame; pulse positions 4+4+4 bits, then pulse 3's
// position and the four signs in the next 9 bits.
constexpr FrameFormat kSbsFormat{80, 22, 2, {8, 10, 8, 1, 12, 9, 7, 5, 12, 9, 7}, 4};

// 8 kbit/s: 80 bits a frame; 13 position bits (3+3+3, then 1+3 for pulse 3)
// and 4 sign bits.
constexpr FrameFormat kG729Format{40, 10, 1, {8, 10, 8, 1, 13, 4, 7, 5, 13, 4, 7}, 3};

}  // namespace decoder
