#pragma once
// Excitation decoding (pitch lag, adaptive and fixed codebooks, gains) and
// the LP synthesis filter.
#include "decoder/decoder_state.h"

namespace decoder {

struct Lag {
  Word16 T;  // integer part
  Word16 f;  // fraction in thirds: -1, 0 or +1
};

// 0 when the parity bit matches bits 7..2 of the lag index, 1 otherwise.
Word16 CheckLagParity(Arith& op, Word16 lag_index, Word16 parity);
Lag DecodeAbsoluteLag(Arith& op, Word16 index);
Lag DecodeRelativeLag(Arith& op, Word16 index, Word16 T1);

// Four signed pulses on interleaved tracks; `fields` is the position field
// followed by the sign field, as one bit string (low bits first).
void DecodePulses(Arith& op, const FrameFormat& fmt, Word32 fields, Word16* code);

// Interpolated past excitation at lag T + f/3, `n` samples written at exc.
void AdaptiveCodebook(Arith& op, Word16* exc, Lag lag, int n);

struct Gains {
  Word16 pitch;  // Q14
  Word16 code;   // Q1
};
// Decodes both gains of a subframe and updates the energy predictor memory.
Gains DecodeGains(DecoderState& st, Word16 index, const Word16* code, int n);

// x * a[0] followed by the ten past samples before `past` with a[1..10]:
// subtracted for the synthesis filter 1/A(z), added for the inverse A(z).
template <bool kSynthesis, typename Mac>
Word32 FilterRow(Mac& op, const Word16 a[kLpSize], Word16 x, const Word16* past) {
  Word32 s = op.L_mult(x, a[0]);
  for (int j = 1; j <= kOrder; ++j) s = kSynthesis ? op.L_msu(s, a[j], past[-j]) : op.L_mac(s, a[j], past[-j]);
  return s;
}

// y[0..n) = x through 1/A(z); mem holds the last 10 outputs, oldest first,
// and is updated only when `update` is set. x and y may be the same array.
void SynthesisFilter(Arith& op, const Word16 a[kLpSize], const Word16* x, Word16* y, int n, Word16 mem[kOrder],
                     bool update);

// One frame's parameters to the unfiltered synthesis in st.speech (after its
// history) and what the post-filter needs.
void DecodeFrame(DecoderState& st, const FrameFormat& fmt, const Word16 params[kParamsPerFrame], FrameLp& lp);

}  // namespace decoder
