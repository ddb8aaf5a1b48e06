#pragma once
// The codec tables, with the values of the reference decoder.
#include "decoder/basic_op.h"

namespace decoder {

// first-stage LSF codebook
extern const Word16 lspcb1[128][10];
// second-stage LSF codebook; columns 0-4 addressed by c1, 5-9 by c2
extern const Word16 lspcb2[32][10];
// MA predictor coefficients fg[m][k][j], k = 0 newest
extern const Word16 fg[2][4][10];
// 1 minus the sum of the four MA coefficients
extern const Word16 fg_sum[2][10];
// cosine table cos(i*pi/64) of the LSF-to-LSP conversion
extern const Word16 cos_table[64];
// slope between cosine entries
extern const Word16 slope_cos[64];
// power table P of Pow2
extern const Word16 tabpow[33];
// logarithm table T of Log2
extern const Word16 tablog[33];
// inverse square root table R of Inv_sqrt
extern const Word16 tabsqr[49];
// 1/3-sample interpolation filter
extern const Word16 inter_3l[31];
// first gain codebook (pitch part, code-factor part)
extern const Word16 gbk1[8][2];
// second gain codebook
extern const Word16 gbk2[16][2];
// first gain index map
extern const Word16 imap1[8];
// second gain index map
extern const Word16 imap2[16];
// gain (energy) predictor
extern const Word16 pred[4];
// initial row of the LSF predictor memory
extern const Word16 freq_prev_reset[10];
// output high-pass numerator
extern const Word16 b100[3];
// output high-pass denominator (a[0] = 8192 unused)
extern const Word16 a100[3];

}  // namespace decoder
