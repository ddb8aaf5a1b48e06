#pragma once
// Saturating 16/32-bit fixed-point operators with the reference overflow
// rules. They live in a small context object so that the overflow flag
// belongs to one decoder instance instead of the process.
#include <cstdint>

namespace decoder {

using Word16 = int16_t;
using Word32 = int32_t;

constexpr Word16 MAX_16 = 32767;
constexpr Word16 MIN_16 = -32768;
constexpr Word32 MAX_32 = 0x7FFFFFFF;
constexpr Word32 MIN_32 = -0x7FFFFFFF - 1;

// A division whose operands broke its rule (0 <= a <= b, b > 0).
enum class DivisionFault { kNone, kOperands, kByZero };
struct DivisionMisuse {
  DivisionFault fault;
  Word16 a;
  Word16 b;
};

struct Arith {
  // Set by every saturating operator; add, sub and mult also clear it.
  int Overflow = 0;
  // The first misused division; every misused one gives 0. The codec goes
  // on; a program that wants to end there looks here after each frame.
  DivisionMisuse misuse{};

  Word16 saturate(Word32 v) {
    if (v > MAX_16) { Overflow = 1; return MAX_16; }
    if (v < MIN_16) { Overflow = 1; return MIN_16; }
    Overflow = 0;
    return static_cast<Word16>(v);
  }

  Word16 add(Word16 a, Word16 b) { return saturate(Word32{a} + b); }
  Word16 sub(Word16 a, Word16 b) { return saturate(Word32{a} - b); }
  Word16 mult(Word16 a, Word16 b) { return saturate((Word32{a} * b) >> 15); }

  Word16 shl(Word16 a, int n) {
    if (n < 0) return shr(a, -n);
    if (a == 0) return 0;
    if (n > 15) { Overflow = 1; return a > 0 ? MAX_16 : MIN_16; }
    Word32 r = Word32{a} * (Word32{1} << n);
    if (r != static_cast<Word16>(r)) { Overflow = 1; return a > 0 ? MAX_16 : MIN_16; }
    return static_cast<Word16>(r);
  }

  Word16 shr(Word16 a, int n) {
    if (n < 0) return shl(a, -n);
    if (n >= 15) return a < 0 ? -1 : 0;
    return static_cast<Word16>(a >> n);
  }

  static Word16 negate(Word16 a) { return a == MIN_16 ? MAX_16 : static_cast<Word16>(-a); }
  static Word16 extract_h(Word32 L) { return static_cast<Word16>(L >> 16); }
  static Word16 extract_l(Word32 L) { return static_cast<Word16>(L); }
  static Word32 L_deposit_h(Word16 a) { return static_cast<Word32>(static_cast<uint32_t>(static_cast<uint16_t>(a)) << 16); }
  static Word32 L_deposit_l(Word16 a) { return a; }

  Word32 L_add(Word32 a, Word32 b) {
    Word32 r;
    if (__builtin_add_overflow(a, b, &r)) { Overflow = 1; return a < 0 ? MIN_32 : MAX_32; }
    return r;
  }
  Word32 L_sub(Word32 a, Word32 b) {
    Word32 r;
    if (__builtin_sub_overflow(a, b, &r)) { Overflow = 1; return a < 0 ? MIN_32 : MAX_32; }
    return r;
  }
  Word32 L_mult(Word16 a, Word16 b) {
    Word32 p = Word32{a} * b;
    if (p == 0x40000000) { Overflow = 1; return MAX_32; }
    return p * 2;
  }
  Word32 L_mac(Word32 L, Word16 a, Word16 b) { return L_add(L, L_mult(a, b)); }
  Word32 L_msu(Word32 L, Word16 a, Word16 b) { return L_sub(L, L_mult(a, b)); }

  Word32 L_shl(Word32 L, int n) {
    if (n <= 0) return L_shr(L, -n);
    // The step-by-step doubling saturates exactly when L * 2^n leaves 32 bits.
    if (n < 32) {
      const Word32 r = static_cast<Word32>(static_cast<uint32_t>(L) << n);
      if ((r >> n) == L) return r;
    } else if (L == 0) {
      return 0;
    }
    Overflow = 1;
    return L > 0 ? MAX_32 : MIN_32;
  }

  Word32 L_shr(Word32 L, int n) {
    if (n < 0) return L_shl(L, -n);
    if (n >= 31) return L < 0 ? -1 : 0;
    return L >> n;
  }

  Word32 L_shr_r(Word32 L, int n) {
    if (n > 31) return 0;
    Word32 r = L_shr(L, n);
    if (n > 0 && (L & (Word32{1} << (n - 1))) != 0) r = static_cast<Word32>(static_cast<uint32_t>(r) + 1u);
    return r;
  }

  Word16 round(Word32 L) { return extract_h(L_add(L, 0x8000)); }

  static Word16 norm_l(Word32 L) {
    if (L == 0) return 0;
    if (L == -1) return 31;
    uint32_t x = static_cast<uint32_t>(L < 0 ? ~L : L);
    return static_cast<Word16>(__builtin_clz(x) - 1);
  }

  // Double precision: L = hi * 2^16 + lo * 2. The reference form
  // L_msu(L_shr(L, 1), hi, 16384) leaves bits 15..1 of L and can never
  // saturate, so it is taken directly.
  static void L_Extract(Word32 L, Word16& hi, Word16& lo) {
    hi = extract_h(L);
    lo = static_cast<Word16>((L >> 1) & 0x7FFF);
  }
  Word32 L_Comp(Word16 hi, Word16 lo) { return L_mac(L_deposit_h(hi), lo, 1); }
  Word32 Mpy_32_16(Word16 hi, Word16 lo, Word16 n) { return L_mac(L_mult(hi, n), mult(lo, n), 1); }

  // Q15 quotient a / b for 0 <= a <= b, b > 0; otherwise 0, noted in misuse.
  Word16 div_s(Word16 a, Word16 b);
  void Log2(Word32 L, Word16& exponent, Word16& fraction);
  Word32 Pow2(Word16 exponent, Word16 fraction);
  Word32 Inv_sqrt(Word32 L);

 private:
  // The table value at the entry that bits 31..16 of L name (less `first`),
  // moved towards the next entry by bits 15..1 of L.
  Word32 Interpolate(const Word16* table, Word32 L, Word16 first);
};

// Multiply-accumulate without saturation checks, for rows that RowFits has
// shown cannot saturate: there it gives exactly what Arith gives, and the
// overflow flag stays as it is, as Arith would leave it.
struct PlainMac {
  static Word16 mult(Word16 a, Word16 b) { return static_cast<Word16>((Word32{a} * b) >> 15); }
  static Word32 L_add(Word32 a, Word32 b) { return a + b; }
  static Word32 L_mult(Word16 a, Word16 b) { return 2 * (Word32{a} * b); }
  static Word32 L_mac(Word32 L, Word16 a, Word16 b) { return L + 2 * (Word32{a} * b); }
  static Word32 L_msu(Word32 L, Word16 a, Word16 b) { return L - 2 * (Word32{a} * b); }
  static Word32 Mpy_32_16(Word16 hi, Word16 lo, Word16 n) { return L_mac(L_mult(hi, n), mult(lo, n), 1); }
};

// sums[i] = sum over k < m of L_mult(taps[k], x[i + k]), for n rows that
// RowFits has cleared. No partial sum can leave 32 bits in any order, so the
// rows are summed tap by tap, which the compiler vectorises across rows.
inline void PlainRows(const Word16* taps, int m, const Word16* x, int n, Word32* sums) {
  for (int i = 0; i < n; ++i) sums[i] = 0;
  for (int k = 0; k < m; ++k) {
    const Word16 t = taps[k];
    const Word16* xk = x + k;
    for (int i = 0; i < n; ++i) sums[i] += t * xk[i];
  }
  for (int i = 0; i < n; ++i) sums[i] *= 2;
}

// start plus the sum of L_mult(x[j], y[j]) over n products that ProductsFit
// has cleared. The products are summed first, in the form the compiler turns
// into SSE2's multiply-add of word pairs.
inline Word32 PlainDot(Word32 start, const Word16* x, const Word16* y, int n) {
  Word32 sum = 0;
  for (int j = 0; j < n; ++j) sum += x[j] * y[j];
  return start + 2 * sum;
}

// Correlation of x and y over n samples from `start`, without per-step
// checks when `plain` (ProductsFit holds for the samples).
inline Word32 Correlation(Arith& op, bool plain, Word32 start, const Word16* x, const Word16* y, int n) {
  if (plain) return PlainDot(start, x, y, n);
  Word32 s = start;
  for (int j = 0; j < n; ++j) s = op.L_mac(s, x[j], y[j]);
  return s;
}

// True when a multiply-accumulate row over these n coefficients, with
// samples of magnitude at most max_sample, keeps every partial sum within 32
// bits (and so never meets the -32768 * -32768 case either).
inline bool RowFits(const Word16* c, int n, int32_t max_sample = 32768) {
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) sum += c[i] < 0 ? -int64_t{c[i]} : c[i];
  return 2 * sum * max_sample <= MAX_32;
}

// The same for a sum of n products of samples bounded by max_a and max_b,
// started from a small non-negative value (at most 1).
inline bool ProductsFit(int n, int32_t max_a, int32_t max_b) {
  return 1 + 2 * int64_t{n} * max_a * max_b <= MAX_32;
}

inline int32_t MaxMagnitude(const Word16* x, int n) {
  int32_t m = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t v = x[i] < 0 ? -int32_t{x[i]} : x[i];
    m = v > m ? v : m;
  }
  return m;
}

}  // namespace decoder
