/*
 * Pins the saturating fixed-point operators of Arith on edge values. Each operation clamps to the
 * 16- or 32-bit range and records an overflow in the object's Overflow flag, which a test clears
 * before the step it wants to watch. A faulty division is logged once in misuse. Log, power and
 * inverse root are checked at known points.
 */
#include <gtest/gtest.h>

#include "decoder/basic_op.h"

namespace decoder {
namespace {

TEST(Operators, SaturationAndOverflowFlag) {
  Arith op;
  // (-32768 × -32768) shifted right by 15 is 32768, one past the 16-bit range, so mult clamps to
  // 32767 and raises the flag.
  EXPECT_EQ(op.mult(-32768, -32768), 32767);
  EXPECT_EQ(op.Overflow, 1);
  op.Overflow = 0;
  EXPECT_EQ(op.L_mult(-32768, -32768), MAX_32);
  EXPECT_EQ(op.Overflow, 1);

  // add, sub and mult clear the flag; shl leaves it alone.
  op.Overflow = 1;
  EXPECT_EQ(op.add(1, 2), 3);
  EXPECT_EQ(op.Overflow, 0);
  op.Overflow = 1;
  EXPECT_EQ(op.shl(3, 2), 12);
  EXPECT_EQ(op.Overflow, 1);

  op.Overflow = 0;
  EXPECT_EQ(op.L_add(MAX_32, 1), MAX_32);
  EXPECT_EQ(op.Overflow, 1);
  op.Overflow = 0;
  EXPECT_EQ(op.L_sub(MIN_32, 1), MIN_32);
  EXPECT_EQ(op.Overflow, 1);
  op.Overflow = 0;
  // MAX_32 plus MIN_32 is −1, which is in range, so the flag stays clear.
  EXPECT_EQ(op.L_add(MAX_32, MIN_32), -1);
  EXPECT_EQ(op.Overflow, 0);
}

TEST(Operators, Shifts) {
  Arith op;
  EXPECT_EQ(op.shl(0x4000, 1), 32767);
  EXPECT_EQ(op.shl(-1, 16), -32768);
  EXPECT_EQ(op.shl(0, 20), 0);
  EXPECT_EQ(op.shr(-1, 20), -1);
  // shr rounds toward minus infinity, so −7 / 2 = −3.5 gives −4. A negative count shifts left
  // instead: 64 shifted by −2 gives 256.
  EXPECT_EQ(op.shr(-7, 1), -4);
  EXPECT_EQ(op.shr(64, -2), 256);
  // L_shr_r rounds halves upward: 5 / 2 = 2.5 gives 3, and −5 / 2 = −2.5 gives −2. A count of 32
  // gives 0.
  EXPECT_EQ(op.L_shr_r(5, 1), 3);
  EXPECT_EQ(op.L_shr_r(-5, 1), -2);
  EXPECT_EQ(op.L_shr_r(7, 32), 0);
  EXPECT_EQ(op.L_shl(-1, 31), MIN_32);
  EXPECT_EQ(op.L_shl(1, 30), 0x40000000);

  // L_shl saturates exactly where the step-by-step doubling would.
  struct Case { Word32 in; int n; Word32 out; int overflow; };
  // −0x40000000 doubled is exactly MIN_32, with no overflow, while one less overflows. −1 reaches
  // MIN_32 after 31 doublings and overflows on the 32nd. Zero shifted by 40 stays clear, and a
  // negative count shifts right.
  for (Case c : {Case{0x3FFFFFFF, 1, 0x7FFFFFFE, 0}, Case{0x40000000, 1, MAX_32, 1}, Case{-0x40000000, 1, MIN_32, 0},
                 Case{-0x40000001, 1, MIN_32, 1}, Case{-1, 32, MIN_32, 1}, Case{3, 40, MAX_32, 1},
                 Case{0, 40, 0, 0}, Case{12, -2, 3, 0}}) {
    op.Overflow = 0;
    EXPECT_EQ(op.L_shl(c.in, c.n), c.out) << c.in << " << " << c.n;
    EXPECT_EQ(op.Overflow, c.overflow) << c.in << " << " << c.n;
  }
}

TEST(Operators, RoundNormAndDoublePrecision) {
  Arith op;
  // round adds 0x8000 and keeps the high word, so 0x00018000 becomes 0x00020000, which gives 2.
  // Near MAX_32 the addition saturates, giving 32767.
  EXPECT_EQ(op.round(0x00018000), 2);
  EXPECT_EQ(op.round(0x7FFFFFFF), 32767);
  // norm_l counts the left shifts that bring a value to normalised form. Zero gives 0, and
  // −0x40000000 needs one shift to become MIN_32.
  EXPECT_EQ(Arith::norm_l(0), 0);
  EXPECT_EQ(Arith::norm_l(-1), 31);
  EXPECT_EQ(Arith::norm_l(1), 30);
  EXPECT_EQ(Arith::norm_l(0x40000000), 0);
  EXPECT_EQ(Arith::norm_l(-0x40000000), 1);
  EXPECT_EQ(Arith::negate(-32768), 32767);

  Word16 hi, lo;
  // hi is the top 16 bits (0x1234 = 4660) and lo the remaining 0x5678 halved (22136 / 2 = 11068);
  // L_Comp puts them back together.
  op.L_Extract(0x12345678, hi, lo);
  EXPECT_EQ(hi, 4660);
  EXPECT_EQ(lo, 11068);
  EXPECT_EQ(op.L_Comp(hi, lo), 0x12345678);
}

TEST(Operators, Division) {
  Arith op;
  // Quotients are Q15, so 5/5 saturates at 32767 and 1/3 truncates to 10922.
  EXPECT_EQ(op.div_s(5, 5), 32767);
  EXPECT_EQ(op.div_s(0, 5), 0);
  EXPECT_EQ(op.div_s(1, 2), 16384);
  EXPECT_EQ(op.div_s(1, 3), 10922);
}

TEST(Operators, DivisionMisuseGivesZeroAndKeepsTheFirst) {
  struct MisuseCase { Word16 a, b; DivisionFault fault; };
  for (MisuseCase c : {MisuseCase{1, 0, DivisionFault::kOperands}, MisuseCase{0, 0, DivisionFault::kByZero},
                       MisuseCase{-1, 4, DivisionFault::kOperands}, MisuseCase{2, -3, DivisionFault::kOperands}}) {
    Arith op;
    EXPECT_EQ(op.div_s(c.a, c.b), 0);
    EXPECT_EQ(op.misuse.fault, c.fault) << c.a << "/" << c.b;
    EXPECT_EQ(op.misuse.a, c.a);
    EXPECT_EQ(op.misuse.b, c.b);
    // Later divisions go on as before; a later misuse leaves the first.
    EXPECT_EQ(op.div_s(1, 2), 16384);
    // 5/1 has a numerator above its denominator, so it is also a misuse. It returns 0, but misuse
    // keeps the first case's operands.
    EXPECT_EQ(op.div_s(5, 1), 0);
    EXPECT_EQ(op.misuse.a, c.a);
  }
}

TEST(Operators, LogPowerAndInverseRoot) {
  Arith op;
  struct LogCase { Word32 in; Word16 e, f; };
  // Inputs of zero or below give exponent and fraction 0 rather than a fault. 3 gives exponent 1
  // and fraction 19167, about 0.585 of 32768.
  for (LogCase c : {LogCase{1, 0, 0}, LogCase{2, 1, 0}, LogCase{3, 1, 19167}, LogCase{0x7FFFFFFF, 30, 32766},
                    LogCase{0, 0, 0}, LogCase{-5, 0, 0}}) {
    Word16 e, f;
    op.Log2(c.in, e, f);
    EXPECT_EQ(e, c.e) << c.in;
    EXPECT_EQ(f, c.f) << c.in;
  }
  EXPECT_EQ(op.Pow2(14, 0), 16384);
  // Exponent 14 with fraction 16384 (one half) is 2^14.5, about 23170.
  EXPECT_EQ(op.Pow2(14, 16384), 23170);
  EXPECT_EQ(op.Pow2(0, 0), 1);
  EXPECT_EQ(op.Inv_sqrt(1 << 30), 32767);
  EXPECT_EQ(op.Inv_sqrt(1), 1073709056);
  // Zero gives 0x3FFFFFFF, not a fault.
  EXPECT_EQ(op.Inv_sqrt(0), 0x3FFFFFFF);
}

}  // namespace
}  // namespace decoder
