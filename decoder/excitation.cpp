#include "decoder/excitation.h"

#include "decoder/lsp.h"
#include "decoder/tables.h"

namespace decoder {
namespace {

constexpr Word16 kPitchMin = 20;
constexpr Word16 kSharpMin = 3277;   // 0.2 in Q14
constexpr Word16 kSharpMax = 13017;  // 0.8 in Q14
constexpr int kInterpTaps = 10;

Word16 Times3(Arith& op, Word16 x) { return op.add(op.add(x, x), x); }

}  // namespace

Word16 CheckLagParity(Arith& op, Word16 lag_index, Word16 parity) {
  Word16 t = op.shr(lag_index, 1);
  Word16 sum = 1;
  for (int i = 0; i < 6; ++i) {
    t = op.shr(t, 1);
    sum = op.add(sum, static_cast<Word16>(t & 1));
  }
  sum = op.add(sum, parity);
  return static_cast<Word16>(sum & 1);
}

Lag DecodeAbsoluteLag(Arith& op, Word16 index) {
  if (index < 197) {
    Word16 T = op.add(op.mult(op.add(index, 2), 10923), 19);
    return {T, op.add(op.sub(index, Times3(op, T)), 58)};
  }
  return {op.sub(index, 112), 0};
}

Lag DecodeRelativeLag(Arith& op, Word16 index, Word16 T1) {
  Word16 tmin = op.sub(T1, 5);
  if (tmin < kPitchMin) tmin = kPitchMin;
  Word16 tmax = op.add(tmin, 9);
  if (tmax > kPitchMax) tmin = kPitchMax - 9;
  Word16 i = op.sub(op.mult(op.add(index, 2), 10923), 1);
  return {op.add(i, tmin), op.sub(op.sub(index, 2), Times3(op, i))};
}

void DecodePulses(Arith& op, const FrameFormat& fmt, Word32 fields, Word16* code) {
  const int b = fmt.track_bits;
  const Word32 mask = (1 << b) - 1;
  Word16 position[4];
  for (int k = 0; k < 3; ++k) {
    Word16 m = static_cast<Word16>((fields >> (k * b)) & mask);
    position[k] = op.add(op.add(m, op.shl(m, 2)), static_cast<Word16>(k));
  }
  // Pulse 3 takes the two last positions of every group of five.
  Word16 e = static_cast<Word16>((fields >> (3 * b)) & 1);
  Word16 m3 = static_cast<Word16>((fields >> (3 * b + 1)) & mask);
  position[3] = op.add(op.add(op.add(m3, op.shl(m3, 2)), 3), e);

  for (int i = 0; i < fmt.subframe; ++i) code[i] = 0;
  const Word32 signs = fields >> (4 * b + 1);
  for (int k = 0; k < 4; ++k) code[position[k]] = (signs >> k) & 1 ? 8191 : -8192;
}

namespace {

// One interpolated sample: taps alternate between the two sides of x.
template <typename Mac>
Word32 InterpolationRow(Mac& op, const Word16* x, const Word16* c1, const Word16* c2) {
  Word32 s = 0;
  for (int i = 0, k = 0; i < kInterpTaps; ++i, k += 3) {
    s = op.L_mac(s, x[-i], c1[k]);
    s = op.L_mac(s, x[1 + i], c2[k]);
  }
  return s;
}

}  // namespace

void AdaptiveCodebook(Arith& op, Word16* exc, Lag lag, int n) {
  const Word16* base = exc - lag.T;
  Word16 g = Arith::negate(lag.f);
  if (g < 0) {
    g = op.add(g, 3);
    --base;
  }
  const Word16* c1 = &inter_3l[g];
  const Word16* c2 = &inter_3l[3 - g];
  // The row of sample j as taps over base[j - 9 .. j + 10].
  Word16 taps[2 * kInterpTaps];
  for (int i = 0; i < kInterpTaps; ++i) {
    taps[kInterpTaps - 1 - i] = c1[3 * i];
    taps[kInterpTaps + i] = c2[3 * i];
  }
  // Short lags read samples this loop has just written. Rows go in chunks
  // whose inputs are all written before the chunk starts; one bound on those
  // inputs decides whether any row of the chunk could saturate.
  const int step = static_cast<int>(exc - base) - kInterpTaps;
  for (int j0 = 0; j0 < n; j0 += step) {
    const int j1 = j0 + step < n ? j0 + step : n;
    const Word16* first = base + j0 - (kInterpTaps - 1);
    const int reach = j1 - j0 + 2 * kInterpTaps - 1;
    if (RowFits(taps, 2 * kInterpTaps, MaxMagnitude(first, reach))) {
      Word32 sums[kMaxSubframe];
      PlainRows(taps, 2 * kInterpTaps, first, j1 - j0, sums);
      for (int j = j0; j < j1; ++j) exc[j] = op.round(sums[j - j0]);
    } else {
      for (int j = j0; j < j1; ++j) exc[j] = op.round(InterpolationRow(op, base + j, c1, c2));
    }
  }
}

Gains DecodeGains(DecoderState& st, Word16 index, const Word16* code, int n) {
  Arith& op = st.op;
  const int i1 = imap1[op.shr(index, 4)];
  const int i2 = imap2[index & 15];
  Gains g;
  g.pitch = op.add(gbk1[i1][0], gbk2[i2][0]);

  // Predicted code gain from the code energy and the past quantised energies.
  const int32_t peak = MaxMagnitude(code, n);
  const Word32 E = Correlation(op, ProductsFit(n, peak, peak), 0, code, code, n);
  Word16 e, m;
  op.Log2(E, e, m);
  Word32 L = op.Mpy_32_16(e, m, -24660);
  L = op.L_mac(L, 32588, 32);
  L = op.L_shl(L, 10);
  for (int k = 0; k < 4; ++k) L = op.L_mac(L, pred[k], st.energy_history[k]);
  Word16 g0 = Arith::extract_h(L);
  L = op.L_shr(op.L_mult(g0, 5439), 8);
  op.L_Extract(L, e, m);
  g0 = Arith::extract_l(op.Pow2(14, m));
  Word16 eg = op.sub(14, e);

  Word32 S = op.L_add(Arith::L_deposit_l(gbk1[i1][1]), Arith::L_deposit_l(gbk2[i2][1]));
  Word16 t = Arith::extract_l(op.L_shr(S, 1));
  L = op.L_shl(op.L_mult(t, g0), op.add(Arith::negate(eg), 4));
  g.code = Arith::extract_h(L);

  for (int k = 3; k > 0; --k) st.energy_history[k] = st.energy_history[k - 1];
  op.Log2(S, e, m);
  L = op.L_Comp(op.sub(e, 13), m);
  st.energy_history[0] = op.mult(Arith::extract_h(op.L_shl(L, 13)), 24660);
  return g;
}

void SynthesisFilter(Arith& op, const Word16 a[kLpSize], const Word16* x, Word16* y, int n, Word16 mem[kOrder],
                     bool update) {
  Word16 buf[kOrder + kMaxSubframe];
  for (int j = 0; j < kOrder; ++j) buf[j] = mem[j];
  Word16* out = buf + kOrder;
  // A row cannot saturate while the sum of its terms' magnitudes stays within
  // 32 bits: with the largest input, that holds while the largest output so
  // far (which only grows) is at most peak_limit.
  int64_t past_gain = 0;
  for (int j = 1; j <= kOrder; ++j) past_gain += a[j] < 0 ? -int64_t{a[j]} : a[j];
  const int64_t input_gain = a[0] < 0 ? -int64_t{a[0]} : a[0];
  const int64_t room = MAX_32 / 2 - input_gain * MaxMagnitude(x, n);
  const int32_t peak_limit = room < 0 ? -1 : past_gain == 0 ? 32768 : static_cast<int32_t>(room / past_gain);
  int32_t peak = MaxMagnitude(mem, kOrder);
  // The two newest outputs stay in registers: the next row waits for them,
  // and reading back a sample just stored would add a trip through memory.
  // The eight older ones go as one dot product that the compiler vectorises.
  Word16 newest = out[-1], second = out[-2];
  constexpr int kOld = kOrder - 2;
  Word16 old_taps[kOld];
  for (int j = 0; j < kOld; ++j) old_taps[j] = a[kOrder - j];
  for (int i = 0; i < n; ++i) {
    Word32 s;
    if (peak <= peak_limit) {
      // Every term but the newest output's is summed first, so the row is one
      // multiplication and subtraction away from that output.
      const Word16* oldest = out + i - kOrder;
      Word32 older = a[2] * second;
#pragma GCC unroll 1
      for (int j = 0; j < kOld; ++j) older += old_taps[j] * oldest[j];
      s = PlainMac::L_msu(PlainMac::L_mult(x[i], a[0]) - 2 * older, a[1], newest);
    } else {
      s = FilterRow<true>(op, a, x[i], out + i);
    }
    second = newest;
    newest = op.round(op.L_shl(s, 3));
    out[i] = newest;
    const int32_t magnitude = newest < 0 ? -int32_t{newest} : newest;
    if (magnitude > peak) peak = magnitude;
  }
  for (int i = 0; i < n; ++i) y[i] = out[i];
  if (update) {
    for (int j = 0; j < kOrder; ++j) mem[j] = out[n - kOrder + j];
  }
}

void DecodeFrame(DecoderState& st, const FrameFormat& fmt, const Word16 params[kParamsPerFrame], FrameLp& lp) {
  Arith& op = st.op;
  const int n = fmt.subframe;
  Word16 lsp[kOrder];
  DecodeLsp(st, params[kLsfA], params[kLsfB], lsp);
  InterpolateLp(st, lsp, lp.a[0], lp.a[1]);

  Word16* exc = st.exc_buf + kExcHistory;
  Word16* speech = st.speech + kOrder;
  Lag lag{0, 0};
  for (int s = 0; s < 2; ++s) {
    const int o = s * n;
    const Word16* p = params + (s == 0 ? kLag1 : kLag2);
    if (s == 0 && params[kParity] == 0) {
      lag = DecodeAbsoluteLag(op, p[0]);
      st.lag_prev = lag.T;
    } else if (s == 0) {
      // Parity error: repeat the last good lag, drifting up by one.
      lag = {st.lag_prev, 0};
      st.lag_prev = op.add(st.lag_prev, 1);
      if (st.lag_prev > kPitchMax) st.lag_prev = kPitchMax;
    } else {
      lag = DecodeRelativeLag(op, p[0], lag.T);
      st.lag_prev = lag.T;
    }
    lp.lag[s] = lag.T;
    const Word16* rest = p + (s == 0 ? 2 : 1);  // position, sign, gain

    AdaptiveCodebook(op, exc + o, lag, n);

    Word16 code[kMaxSubframe];
    const Word32 fields = Word32{rest[0]} | (Word32{rest[1]} << fmt.widths[kPos1]);
    DecodePulses(op, fmt, fields, code);
    const Word16 beta = op.shl(st.pitch_sharp, 1);
    if (lag.T < n) {
      for (int i = lag.T; i < n; ++i) code[i] = op.add(code[i], op.mult(code[i - lag.T], beta));
    }

    Gains g = DecodeGains(st, rest[2], code, n);
    st.pitch_sharp = g.pitch;
    if (st.pitch_sharp > kSharpMax) st.pitch_sharp = kSharpMax;
    if (st.pitch_sharp < kSharpMin) st.pitch_sharp = kSharpMin;

    for (int i = 0; i < n; ++i) {
      Word32 L = op.L_mac(op.L_mult(exc[o + i], g.pitch), code[i], g.code);
      exc[o + i] = op.round(op.L_shl(L, 1));
    }

    // On overflow the whole excitation buffer is scaled down and the
    // subframe synthesized again from the same memory.
    op.Overflow = 0;
    SynthesisFilter(op, lp.a[s], exc + o, speech + o, n, st.syn_mem, false);
    if (op.Overflow) {
      for (int i = 0; i < kExcHistory + fmt.frame(); ++i) st.exc_buf[i] = op.shr(st.exc_buf[i], 2);
      SynthesisFilter(op, lp.a[s], exc + o, speech + o, n, st.syn_mem, true);
    } else {
      for (int j = 0; j < kOrder; ++j) st.syn_mem[j] = speech[o + n - kOrder + j];
    }
  }
  const int frame = fmt.frame();
  for (int i = 0; i < kExcHistory; ++i) st.exc_buf[i] = st.exc_buf[i + frame];
}

}  // namespace decoder
