#include "decoder/basic_op.h"

#include <cstdio>
#include <cstdlib>

#include "decoder/tables.h"

namespace decoder {

Word16 Arith::div_s(Word16 a, Word16 b) {
  // Misuse ends the program with status 0, as the decoder always has.
  if (a > b || a < 0 || b < 0) {
    std::printf("Division Error var1=%d  var2=%d\n", a, b);
    std::fflush(stdout);
    std::exit(0);
  }
  if (b == 0) {
    std::printf("Division by 0, Fatal error \n");
    std::fflush(stdout);
    std::exit(0);
  }
  if (a == 0) return 0;
  if (a == b) return MAX_16;
  // The reference's restoring division takes 15 quotient bits one at a
  // time, which is floor(a * 2^15 / b) for a < b; none of its steps can
  // saturate, and its last add leaves the flag cleared.
  Overflow = 0;
  return static_cast<Word16>((Word32{a} << 15) / b);
}

Word32 Arith::Interpolate(const Word16* table, Word32 L, Word16 first) {
  const Word16 i = sub(extract_h(L), first);
  const Word16 a = static_cast<Word16>(extract_l(L_shr(L, 1)) & 0x7FFF);
  return L_msu(L_deposit_h(table[i]), sub(table[i], table[i + 1]), a);
}

void Arith::Log2(Word32 L, Word16& exponent, Word16& fraction) {
  if (L <= 0) {
    exponent = 0;
    fraction = 0;
    return;
  }
  Word16 e = norm_l(L);
  L = L_shl(L, e);
  exponent = sub(30, e);
  fraction = extract_h(Interpolate(tablog, L_shr(L, 9), 32));
}

Word32 Arith::Pow2(Word16 exponent, Word16 fraction) {
  const Word32 L = Interpolate(tabpow, L_mult(fraction, 32), 0);
  return L_shr_r(L, sub(30, exponent));
}

Word32 Arith::Inv_sqrt(Word32 L) {
  if (L <= 0) return 0x3FFFFFFF;
  Word16 e = norm_l(L);
  L = L_shl(L, e);
  e = sub(30, e);
  if ((e & 1) == 0) L = L_shr(L, 1);
  e = add(shr(e, 1), 1);
  return L_shr(Interpolate(tabsqr, L_shr(L, 9), 16), e);
}

}  // namespace decoder
