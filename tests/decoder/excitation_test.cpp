/*
 * Checks how a frame's excitation parameters become lags, pulses and gains, and how the synthesis
 * filter turns an excitation into speech. The helper functions are tried on edge indices.
 * DecodeFrame runs on a state the fixture resets, so the lag and pitch-sharpening values it leaves
 * in DecoderState are those of frames decoded after a reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "decoder/decoder.h"
#include "decoder/excitation.h"

namespace decoder {
namespace {

TEST(LagParity, CoversBitsSevenToTwo) {
  Arith op;
  struct Case { Word16 index, parity, result; };
  // The result is 1 when the ones in bits seven to two, plus the parity bit, come to an even
  // count. Index 255 has six such ones, so parity 0 gives 1. Index 3 has none there, so it behaves
  // like 0.
  for (Case c : {Case{0, 0, 1}, Case{0, 1, 0}, Case{4, 0, 0}, Case{3, 1, 0}, Case{255, 1, 0}, Case{255, 0, 1}}) {
    EXPECT_EQ(CheckLagParity(op, c.index, c.parity), c.result) << c.index << "," << c.parity;
  }
}

TEST(Lags, AbsoluteAndRelative) {
  Arith op;
  struct Abs { Word16 x, T, f; };
  // Below 197, T = (x + 2) / 3 + 19 and f = x − 3T + 58, so x = 196 gives T = 85 and f = −1. From
  // 197 on, T = x − 112 with f = 0, so 255 gives 143.
  for (Abs c : {Abs{0, 19, 1}, Abs{1, 20, -1}, Abs{2, 20, 0}, Abs{196, 85, -1}, Abs{197, 85, 0}, Abs{255, 143, 0}}) {
    Lag lag = DecodeAbsoluteLag(op, c.x);
    EXPECT_EQ(lag.T, c.T) << c.x;
    EXPECT_EQ(lag.f, c.f) << c.x;
  }
  struct Rel { Word16 x, T1, T, f; };
  // The cases fit T = Tmin + (x + 2) / 3 − 1. Here Tmin = T1 − 5, raised to at least 20 and
  // lowered to at most 134. T1 = 85 with x = 31 gives 80 + 10 = 90. T1 = 143 gives Tmin 134 and T
  // = 144. T1 from 19 to 25 all give 19 at index 0.
  for (Rel c : {Rel{0, 85, 79, 1}, Rel{2, 85, 80, 0}, Rel{31, 85, 90, -1}, Rel{31, 143, 144, -1}, Rel{0, 19, 19, 1},
                Rel{0, 20, 19, 1}, Rel{0, 24, 19, 1}, Rel{0, 25, 19, 1}}) {
    Lag lag = DecodeRelativeLag(op, c.x, c.T1);
    EXPECT_EQ(lag.T, c.T) << c.x << " from " << c.T1;
    EXPECT_EQ(lag.f, c.f) << c.x << " from " << c.T1;
  }
}

// Decodes one subframe's pulses from a position field and a sign field placed just above it, and
// lists the nonzero samples as (index, amplitude) pairs. A positive pulse is 8191 and a negative
// one −8192.
std::vector<std::pair<int, Word16>> Pulses(const FrameFormat& fmt, Word16 pos, Word16 sign) {
  Arith op;
  Word16 code[kMaxSubframe];
  DecodePulses(op, fmt, Word32{pos} | (Word32{sign} << fmt.widths[kPos1]), code);
  std::vector<std::pair<int, Word16>> pulses;
  for (int i = 0; i < fmt.subframe; ++i)
    if (code[i]) pulses.push_back({i, code[i]});
  return pulses;
}

TEST(FixedCodebook, PulsePositionsAndSigns) {
  using P = std::vector<std::pair<int, Word16>>;
  EXPECT_EQ(Pulses(kSbsFormat, 0, 0), (P{{0, -8192}, {1, -8192}, {2, -8192}, {3, -8192}}));
  EXPECT_EQ(Pulses(kSbsFormat, 0xFFF, 0x1FF), (P{{75, 8191}, {76, 8191}, {77, 8191}, {79, 8191}}));
  // Pulse 3's position and the signs live in the sign field: m3 = 2, e = 1,
  // pulse 1 positive.
  EXPECT_EQ(Pulses(kSbsFormat, 0x321, (1 << 6) | (2 << 1) | 1), (P{{5, -8192}, {11, 8191}, {14, -8192}, {17, -8192}}));
  // 8 kbit/s frames: positions 3+3+3 bits, then e and m3; four sign bits.
  EXPECT_EQ(Pulses(kG729Format, 0x1FFF, 0xF), (P{{35, 8191}, {36, 8191}, {37, 8191}, {39, 8191}}));
  EXPECT_EQ(Pulses(kG729Format, (1 << 10) | (1 << 9) | (2 << 6) | (1 << 3) | 3, 0b0101),
            (P{{6, -8192}, {9, -8192}, {12, 8191}, {15, 8191}}));
}

// One frame whose subframe-1 lag index fails the parity check.
struct FrameFixture : testing::Test {
  // Every test starts from a freshly reset decoder, with all parameters zero.
  void SetUp() override { ResetDecoder(st); }
  DecoderState st;
  Word16 params[kParamsPerFrame] = {};
};

TEST_F(FrameFixture, ParityErrorRepeatsTheLastLag) {
  params[kParity] = 1;  // parity result: error
  params[kLag2] = 5;    // relative to T1 = 60: Tmin = 55, index 5 gives 56
  FrameLp lp;
  DecodeFrame(st, kSbsFormat, params, lp);
  // After a reset the previous lag is 60, and subframe 1 repeats it; subframe 2's lag then becomes
  // the new previous lag.
  EXPECT_EQ(lp.lag[0], 60);
  EXPECT_EQ(lp.lag[1], 56);
  EXPECT_EQ(st.lag_prev, 56);
}

TEST_F(FrameFixture, PitchSharpeningLimits) {
  // Gain index 0x7F: gbk1[imap1[7]] + gbk2[imap2[15]] = 57 + 13260, above 0.8.
  params[kGain1] = params[kGain2] = 0x7F;
  FrameLp lp;
  DecodeFrame(st, kSbsFormat, params, lp);
  // The sum is clamped to the upper limit, 13017.
  EXPECT_EQ(st.pitch_sharp, 13017);
  // Index 0x50: gbk1[imap1[5]] + gbk2[imap2[0]] = 1 + 5142, within the limits.
  params[kGain1] = params[kGain2] = 0x50;
  DecodeFrame(st, kSbsFormat, params, lp);
  EXPECT_EQ(st.pitch_sharp, 5143);
  // Index 0x54: 1 + 826 is below 0.2.
  params[kGain1] = params[kGain2] = 0x54;
  DecodeFrame(st, kSbsFormat, params, lp);
  // 3277 is the lower limit; each frame sets pitch_sharp anew from its own gains.
  EXPECT_EQ(st.pitch_sharp, 3277);
}

TEST(Synthesis, OverflowFlagAndMemoryUpdate) {
  Arith op;
  const Word16 a[kLpSize] = {4096, -4000};  // a strongly resonant filter
  Word16 x[kMaxSubframe], y[kMaxSubframe], mem[kOrder] = {};
  for (Word16& v : x) v = 20000;
  op.Overflow = 0;
  // y[n] = x[n] + 4000/4096 · y[n−1] with a constant input of 20000 grows past 32767, which
  // saturates the output and sets the flag.
  SynthesisFilter(op, a, x, y, kMaxSubframe, mem, false);
  EXPECT_EQ(op.Overflow, 1);
  EXPECT_EQ(y[kMaxSubframe - 1], 32767);
  for (Word16 m : mem) EXPECT_EQ(m, 0) << "memory must stay untouched with update off";

  Word16 small[4] = {100, 0, 0, 0};
  op.Overflow = 0;
  SynthesisFilter(op, a, small, y, 4, mem, true);
  EXPECT_EQ(op.Overflow, 0);
  // Each output is 4000/4096 of the one before, rounded: 100 × 0.977 = 97.7 gives 98.
  EXPECT_EQ(std::vector<Word16>(y, y + 4), (std::vector<Word16>{100, 98, 96, 94}));
  // With update on, mem holds the last kOrder outputs, newest at the end.
  EXPECT_EQ(mem[kOrder - 1], 94);
  EXPECT_EQ(mem[kOrder - 4], 100);
}

}  // namespace
}  // namespace decoder
