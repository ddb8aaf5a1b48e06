#pragma once
// The frame decoder as the programs use it: reset once, then unpack each
// record and decode its frames in order.
#include <cstdint>

#include "decoder/decoder_state.h"

namespace decoder {

// Initial state.
void ResetDecoder(DecoderState& st);

// A record's bits, taken from little-endian 16-bit words from bit 15 of the
// first word on, to the parameters of its frames (kParamsPerFrame each).
void UnpackRecord(const FrameFormat& fmt, const uint8_t* record, Word16* params);

// One frame's parameters to fmt.frame() output samples: parity check, frame
// decoding, post-filter and high-pass. Gives what the decoding noticed.
FrameNotes DecodeToPcm(DecoderState& st, const FrameFormat& fmt, const Word16 params[kParamsPerFrame], Word16* pcm);

}  // namespace decoder
