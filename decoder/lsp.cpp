/*
 * Decodes a frame's two LSF indices into a quantised LSP vector and turns LSPs into LP
 * coefficients. DecodeLsp adds the two codebook stages, spaces them, predicts with the MA memory
 * in st.lsf_history, stabilises the result and maps it through the cosine table. InterpolateLp
 * reads and then replaces st.lsp_prev, so it must run once per frame, in frame order.
 */
#include "decoder/lsp.h"

#include "decoder/tables.h"

namespace decoder {
namespace {

constexpr Word16 kLsfFloor = 40;
constexpr Word16 kLsfCeiling = 25681;
constexpr Word16 kLsfMinGap = 321;

// Pushes neighbouring codebook LSFs at least `gap` apart.
void Rearrange(Arith& op, Word16 v[kOrder], Word16 gap) {
  for (int j = 1; j < kOrder; ++j) {
    // A positive t means the pair is closer than gap, and each side moves by half of it: 100 and
    // 105 with gap 10 give t = 2, so 98 and 107.
    Word16 t = op.shr(op.add(op.sub(v[j - 1], v[j]), gap), 1);
    if (t > 0) {
      v[j - 1] = op.sub(v[j - 1], t);
      v[j] = op.add(v[j], t);
    }
  }
}

void Stabilise(DecoderState& st, Word16 q[kOrder]) {
  Arith& op = st.op;
  // A single pass swaps only adjacent pairs that are out of order.
  for (int j = 0; j < kOrder - 1; ++j) {
    if (q[j + 1] < q[j]) {
      Word16 t = q[j + 1];
      q[j + 1] = q[j];
      q[j] = t;
    }
  }
  if (q[0] < kLsfFloor) {
    q[0] = kLsfFloor;
    st.notes.lsf_floor = true;
  }
  for (int j = 0; j < kOrder - 1; ++j) {
    // The difference is taken in 32 bits, so a large gap cannot saturate and pass the test.
    if (op.L_sub(q[j + 1], q[j]) < kLsfMinGap) q[j + 1] = op.add(q[j], kLsfMinGap);
  }
  if (q[kOrder - 1] > kLsfCeiling) {
    q[kOrder - 1] = kLsfCeiling;
    st.notes.lsf_ceiling = true;
  }
}

// One of the two sum/difference polynomials, Q24, from every other LSP.
void LspPolynomial(Arith& op, const Word16* p, Word32 f[6]) {
  // 2·4096·2048 = 2^24, which is 1.0 in Q24; f[1] is −2·p[0] in the same scale.
  f[0] = op.L_mult(4096, 2048);
  f[1] = op.L_msu(0, p[0], 512);
  for (int i = 2; i <= 5; ++i) {
    Word16 x = p[2 * (i - 1)];
    f[i] = f[i - 2];
    // k runs downward, so f[k-1] and f[k-2] still hold the previous stage while f[k] += f[k-2] −
    // 2·x·f[k-1].
    for (int k = i; k >= 2; --k) {
      Word16 hi, lo;
      op.L_Extract(f[k - 1], hi, lo);
      Word32 t = op.L_shl(op.Mpy_32_16(hi, lo, x), 1);
      f[k] = op.L_add(f[k], f[k - 2]);
      f[k] = op.L_sub(f[k], t);
    }
    f[1] = op.L_msu(f[1], x, 512);
  }
}

}  // namespace

void DecodeLsp(DecoderState& st, Word16 lsf_index_a, Word16 lsf_index_b, Word16 lsp[kOrder]) {
  Arith& op = st.op;
  // Bit 7 of index a picks the predictor, its low 7 bits the first-stage row; index b holds two
  // 5-bit second-stage rows.
  const int m = (lsf_index_a >> 7) & 1;
  const int c0 = lsf_index_a & 0x7F;
  const int c1 = (lsf_index_b >> 5) & 0x1F;
  const int c2 = lsf_index_b & 0x1F;

  Word16 v[kOrder];
  for (int j = 0; j < 5; ++j) v[j] = op.add(lspcb1[c0][j], lspcb2[c1][j]);
  for (int j = 5; j < kOrder; ++j) v[j] = op.add(lspcb1[c0][j], lspcb2[c2][j]);
  Rearrange(op, v, 10);
  Rearrange(op, v, 5);

  Word16 q[kOrder];
  for (int j = 0; j < kOrder; ++j) {
    Word32 L = op.L_mult(v[j], fg_sum[m][j]);
    for (int k = 0; k < 4; ++k) L = op.L_mac(L, st.lsf_history[k][j], fg[m][k][j]);
    q[j] = Arith::extract_h(L);
  }

  // The predictor remembers the codebook vector, not the stabilised output.
  for (int k = 3; k > 0; --k) {
    for (int j = 0; j < kOrder; ++j) st.lsf_history[k][j] = st.lsf_history[k - 1][j];
  }
  for (int j = 0; j < kOrder; ++j) st.lsf_history[0][j] = v[j];

  Stabilise(st, q);

  for (int j = 0; j < kOrder; ++j) {
    // The top bits of f index the 64-entry tables, and the low 8 bits interpolate along the slope.
    Word16 f = op.mult(q[j], 20861);
    Word16 i = op.shr(f, 8);
    Word16 offset = static_cast<Word16>(f & 0xFF);
    if (i > 63) i = 63;
    lsp[j] = op.add(cos_table[i], Arith::extract_l(op.L_shr(op.L_mult(slope_cos[i], offset), 13)));
  }
}

void LspToLp(Arith& op, const Word16 lsp[kOrder], Word16 a[kLpSize]) {
  Word32 f1[6], f2[6];
  LspPolynomial(op, &lsp[0], f1);
  LspPolynomial(op, &lsp[1], f2);
  // This runs downward so f[i-1] is still unmodified when f[i] uses it.
  for (int i = 5; i > 0; --i) {
    f1[i] = op.L_add(f1[i], f1[i - 1]);
    f2[i] = op.L_sub(f2[i], f2[i - 1]);
  }
  a[0] = 4096;
  for (int i = 1; i <= 5; ++i) {
    // The shift of 13 takes Q24 to Q12 and halves the sum.
    a[i] = Arith::extract_l(op.L_shr_r(op.L_add(f1[i], f2[i]), 13));
    a[kLpSize - i] = Arith::extract_l(op.L_shr_r(op.L_sub(f1[i], f2[i]), 13));
  }
}

void InterpolateLp(DecoderState& st, const Word16 lsp[kOrder], Word16 a1[kLpSize], Word16 a2[kLpSize]) {
  Arith& op = st.op;
  Word16 mid[kOrder];
  // Each term is halved before the add, so the sum cannot overflow.
  for (int j = 0; j < kOrder; ++j) mid[j] = op.add(op.shr(lsp[j], 1), op.shr(st.lsp_prev[j], 1));
  LspToLp(op, mid, a1);
  LspToLp(op, lsp, a2);
  for (int j = 0; j < kOrder; ++j) st.lsp_prev[j] = lsp[j];
}

}  // namespace decoder
