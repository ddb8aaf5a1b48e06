#include "decoder/basic_op.h"

#include "decoder/tables.h"

namespace decoder {

Word16 Arith::div_s(Word16 a, Word16 b) {
  const DivisionFault fault = a > b || a < 0 || b < 0 ? DivisionFault::kOperands
                              : b == 0                 ? DivisionFault::kByZero
                                                       : DivisionFault::kNone;
  if (fault != DivisionFault::kNone) {
    if (misuse.fault == DivisionFault::kNone) misuse = {fault, a, b};
    return 0;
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
