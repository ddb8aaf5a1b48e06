#pragma once
// Spectral parameters: LSF decoding with the switched MA predictor, and the
// LSP interpolation that gives each subframe its LP coefficients.
#include "decoder/decoder_state.h"

namespace decoder {

// Quantised LSP vector (Q15) of a frame from its two LSF indices; updates the
// predictor memory.
void DecodeLsp(DecoderState& st, Word16 lsf_index_a, Word16 lsf_index_b, Word16 lsp[kOrder]);

// A1 from the mid point of the previous and this LSP vector, A2 from this one.
void InterpolateLp(DecoderState& st, const Word16 lsp[kOrder], Word16 a1[kLpSize], Word16 a2[kLpSize]);

// Ten LSPs (Q15) to eleven LP coefficients (Q12).
void LspToLp(Arith& op, const Word16 lsp[kOrder], Word16 a[kLpSize]);

}  // namespace decoder
