#pragma once
// Adaptive post-filter (pitch, short-term with tilt compensation, gain
// control) and the output high-pass filter.
#include "decoder/decoder_state.h"

namespace decoder {

// Post-filters the frame in st.speech in place and moves the unfiltered
// tail into the speech history.
void PostFilter(DecoderState& st, const FrameFormat& fmt, const FrameLp& lp);

// Second-order 100 Hz high-pass with the output level doubled, in place.
void HighPassOutput(DecoderState& st, Word16* samples, int n);

}  // namespace decoder
