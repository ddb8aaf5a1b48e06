#include "decoder/postfilter.h"

#include <algorithm>

#include "decoder/excitation.h"
#include "decoder/tables.h"

namespace decoder {
namespace {

constexpr Word16 kGammaNum = 18022;  // 0.55, residual filter
constexpr Word16 kGammaDen = 22938;  // 0.70, short-term post-filter
constexpr Word16 kTiltFactor = 26214;
constexpr Word16 kAgcDecay = 29491;
constexpr Word16 kAgcStep = 3276;
constexpr int kImpulse = 22;

// Powers of a weighting factor gamma, as the reference forms them step by
// step: f[1] = gamma, each next one the rounded product of the last and gamma.
struct GammaPowers {
  Word16 f[kLpSize];
};

constexpr GammaPowers PowersOf(Word16 gamma) {
  GammaPowers p{};
  Word32 f = gamma;
  for (int i = 1; i < kLpSize; ++i) {
    p.f[i] = static_cast<Word16>(f);
    f = (2 * f * gamma + 0x8000) >> 16;
  }
  return p;
}

constexpr GammaPowers kNumPowers = PowersOf(kGammaNum);
constexpr GammaPowers kDenPowers = PowersOf(kGammaDen);

// ap[i] = a[i] * gamma^i, rounded. The powers are positive and below 0.7, so
// neither a product nor its rounding can saturate.
void WeightLp(const Word16 a[kLpSize], const GammaPowers& gamma, Word16 ap[kLpSize]) {
  ap[0] = a[0];
  for (int i = 1; i < kLpSize; ++i) ap[i] = static_cast<Word16>((2 * Word32{a[i]} * gamma.f[i] + 0x8000) >> 16);
}

// Pitch post-filter of the residual r (reaching back kPitchMax samples),
// searched on its scaled copy rs; result in p.

void PitchPostFilter(Arith& op, const Word16* r, const Word16* rs, Word16 tmin, Word16 tmax, int n, Word16* p) {
  const int32_t peak = MaxMagnitude(rs - tmax, n + tmax);
  const bool plain = ProductsFit(n, peak, peak);
  Word32 best = MIN_32;
  Word16 t0 = tmin;
  for (Word16 i = tmin; i <= tmax; ++i) {
    Word32 K = Correlation(op, plain, 0, rs, rs - i, n);
    if (op.L_sub(K, best) > 0) {
      best = K;
      t0 = i;
    }
  }
  Word32 E = Correlation(op, plain, 1, rs - t0, rs - t0, n);
  Word32 E0 = Correlation(op, plain, 1, rs, rs, n);
  if (best < 0) best = 0;

  Word32 largest = best;
  if (E > largest) largest = E;
  if (E0 > largest) largest = E0;
  const Word16 k = Arith::norm_l(largest);
  Word16 cm = op.round(op.L_shl(best, k));
  Word16 en = op.round(op.L_shl(E, k));
  const Word16 en0 = op.round(op.L_shl(E0, k));

  // Below 3 dB of prediction gain the filter is off.
  if (op.L_sub(op.L_mult(cm, cm), op.L_shr(op.L_mult(en, en0), 1)) < 0) {
    for (int j = 0; j < n; ++j) p[j] = r[j];
    return;
  }
  Word16 g0, g;
  if (cm > en) {
    g0 = 21845;
    g = 10923;
  } else {
    cm = op.shr(op.mult(cm, 16384), 1);
    en = op.shr(en, 1);
    Word16 sum = op.add(cm, en);
    if (sum > 0) {
      g = op.div_s(cm, sum);
      g0 = op.sub(32767, g);
    } else {
      g0 = 32767;
      g = 0;
    }
  }
  for (int j = 0; j < n; ++j) p[j] = op.add(op.mult(g0, r[j]), op.mult(g, r[j - t0]));
}

// First-order tilt compensation factor from the impulse response of the
// short-term post-filter.
Word16 TiltFactor(Arith& op, const Word16 ap3[kLpSize], const Word16 ap4[kLpSize]) {
  Word16 h[kImpulse] = {};
  for (int i = 0; i < kLpSize; ++i) h[i] = ap3[i];
  SynthesisFilter(op, ap4, h, h, kImpulse, &h[kLpSize], false);
  const int32_t peak = MaxMagnitude(h, kImpulse);
  const bool plain = ProductsFit(kImpulse, peak, peak);
  const Word16 r0 = Arith::extract_h(Correlation(op, plain, 0, h, h, kImpulse));
  const Word16 r1 = Arith::extract_h(Correlation(op, plain, 0, h, h + 1, kImpulse - 1));
  if (r1 <= 0) return 0;
  return op.div_s(op.mult(r1, kTiltFactor), r0);
}

Word32 ScaledEnergy(Arith& op, const Word16* x, int n) {
  Word16 scaled[kMaxSubframe];
  for (int i = 0; i < n; ++i) scaled[i] = op.shr(x[i], 2);
  const int32_t peak = MaxMagnitude(scaled, n);
  return Correlation(op, ProductsFit(n, peak, peak), 0, scaled, scaled, n);
}

// Brings the energy of q towards that of the synthesis x, smoothly.
void GainControl(DecoderState& st, const Word16* x, Word16* q, int n) {
  Arith& op = st.op;
  Word32 so = ScaledEnergy(op, q, n);
  if (so == 0) {
    st.agc_gain = 0;
    return;
  }
  Word16 e = op.sub(Arith::norm_l(so), 1);
  const Word16 go = op.round(op.L_shl(so, e));
  Word32 si = ScaledEnergy(op, x, n);
  Word16 target = 0;
  if (si != 0) {
    Word16 i = Arith::norm_l(si);
    Word16 gi = op.round(op.L_shl(si, i));
    e = op.sub(e, i);
    Word32 L = op.L_shl(Arith::L_deposit_l(op.div_s(go, gi)), 7);
    L = op.Inv_sqrt(op.L_shr(L, e));
    target = op.mult(op.round(op.L_shl(L, 9)), kAgcStep);
  }
  Word16 G = st.agc_gain;
  for (int j = 0; j < n; ++j) {
    G = op.add(op.mult(G, kAgcDecay), target);
    q[j] = Arith::extract_h(op.L_shl(op.L_mult(q[j], G), 3));
  }
  st.agc_gain = G;
}

// The high-pass filter's memory: the last two inputs and the last two
// outputs in double precision, newest first.
struct HighPassMemory {
  Word16 in[2];
  Word16 out_hi[2];
  Word16 out_lo[2];
};

// One output of the high-pass filter before its scaling, x2 the oldest input.
template <typename Mac>
Word32 HighPassSum(Mac& op, const HighPassMemory& m, Word16 x2) {
  Word32 L = op.Mpy_32_16(m.out_hi[0], m.out_lo[0], a100[1]);
  L = op.L_add(L, op.Mpy_32_16(m.out_hi[1], m.out_lo[1], a100[2]));
  L = op.L_mac(L, m.in[0], b100[0]);
  L = op.L_mac(L, m.in[1], b100[1]);
  return op.L_mac(L, x2, b100[2]);
}

}  // namespace

void PostFilter(DecoderState& st, const FrameFormat& fmt, const FrameLp& lp) {
  Arith& op = st.op;
  const int n = fmt.subframe;
  const Word16* speech = st.speech + kOrder;
  Word16 out[kMaxFrame];
  Word16* r = st.pst_res + kPitchMax;
  Word16* rs = st.pst_res_scaled + kPitchMax;

  for (int s = 0; s < 2; ++s) {
    const int o = s * n;
    Word16 tmin = op.sub(lp.lag[s], 3);
    Word16 tmax = op.add(tmin, 6);
    if (tmax > kPitchMax) {
      tmax = kPitchMax;
      tmin = kPitchMax - 6;
    }
    Word16 ap3[kLpSize], ap4[kLpSize];
    WeightLp(lp.a[s], kNumPowers, ap3);
    WeightLp(lp.a[s], kDenPowers, ap4);

    const Word16* x = speech + o;
    Word32 S[kMaxSubframe];
    if (RowFits(ap3, kLpSize)) {
      Word16 taps[kLpSize];
      for (int k = 0; k < kLpSize; ++k) taps[k] = ap3[kOrder - k];
      PlainRows(taps, kLpSize, x - kOrder, n, S);
    } else {
      for (int i = 0; i < n; ++i) S[i] = FilterRow<false>(op, ap3, x[i], x + i);
    }
    for (int i = 0; i < n; ++i) {
      r[i] = op.round(op.L_shl(S[i], 3));
      rs[i] = static_cast<Word16>(r[i] >> 2);
    }

    Word16 p[kMaxSubframe];
    PitchPostFilter(op, r, rs, tmin, tmax, n, p);

    const Word16 mu = TiltFactor(op, ap3, ap4);
    const Word16 last = p[n - 1];
    for (int i = n - 1; i > 0; --i) p[i] = op.sub(p[i], op.mult(mu, p[i - 1]));
    p[0] = op.sub(p[0], op.mult(mu, st.tilt_mem));
    st.tilt_mem = last;

    SynthesisFilter(op, ap4, p, out + o, n, st.pst_syn_mem, true);
    GainControl(st, x, out + o, n);

    for (int i = 0; i < kPitchMax; ++i) {
      st.pst_res[i] = st.pst_res[i + n];
      st.pst_res_scaled[i] = st.pst_res_scaled[i + n];
    }
  }
  const int frame = fmt.frame();
  for (int i = 0; i < kOrder; ++i) st.speech[i] = st.speech[frame + i];
  for (int i = 0; i < frame; ++i) st.speech[kOrder + i] = out[i];
}

void HighPassOutput(DecoderState& st, Word16* samples, int n) {
  Arith& op = st.op;
  // The feedback terms are bounded by the coefficients alone; quiet enough
  // input keeps every partial sum of the frame within 32 bits.
  constexpr int64_t kFeedback = 2 * 32768 * (15836 + 7667) + 2 * (15836 + 7667);
  constexpr int64_t kInputGain = 2 * (7699 + 15398 + 7699);
  const int32_t peak = std::max({MaxMagnitude(samples, n), MaxMagnitude(st.hp_in, 2)});
  const bool plain = kFeedback + kInputGain * peak <= MAX_32;
  // A local copy, which the compiler can keep in registers while samples
  // are written.
  HighPassMemory m{{st.hp_in[0], st.hp_in[1]}, {st.hp_out_hi[0], st.hp_out_hi[1]}, {st.hp_out_lo[0], st.hp_out_lo[1]}};
  PlainMac fast;
  for (int i = 0; i < n; ++i) {
    const Word16 x2 = m.in[1];
    m.in[1] = m.in[0];
    m.in[0] = samples[i];
    Word32 L = plain ? HighPassSum(fast, m, x2) : HighPassSum(op, m, x2);
    L = op.L_shl(L, 2);
    samples[i] = op.round(op.L_shl(L, 1));
    m.out_hi[1] = m.out_hi[0];
    m.out_lo[1] = m.out_lo[0];
    Arith::L_Extract(L, m.out_hi[0], m.out_lo[0]);
  }
  for (int k = 0; k < 2; ++k) {
    st.hp_in[k] = m.in[k];
    st.hp_out_hi[k] = m.out_hi[k];
    st.hp_out_lo[k] = m.out_lo[k];
  }
}

}  // namespace decoder
