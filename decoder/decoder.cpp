/*
 * Resets one decoder's state, unpacks a record's bit string into per-frame parameters, and turns
 * each frame's parameters into PCM through parity check, frame decoding, post-filter and
 * high-pass. ResetDecoder must run before the first DecodeToPcm, and frames must be decoded in
 * order because st carries history between calls.
 */
#include "decoder/decoder.h"

#include <cstring>

#include "decoder/excitation.h"
#include "decoder/postfilter.h"
#include "decoder/tables.h"

namespace decoder {

void ResetDecoder(DecoderState& st) {
  static constexpr Word16 kInitialLsp[kOrder] = {30000, 26000, 21000, 15000, 8000, 0, -8000, -15000, -21000, -26000};
  // Zeroes every field first, so only the non-zero starting values need setting below.
  st = DecoderState{};
  for (auto& row : st.lsf_history) std::memcpy(row, freq_prev_reset, sizeof row);
  std::memcpy(st.lsp_prev, kInitialLsp, sizeof st.lsp_prev);
  st.lag_prev = 60;
  st.pitch_sharp = 3277;
  for (Word16& e : st.energy_history) e = -14336;
  st.agc_gain = 4096;
}

void UnpackRecord(const FrameFormat& fmt, const uint8_t* record, Word16* params) {
  // The record's words, most significant first, go through a 64-bit window
  // from which each parameter is taken whole.
  const int words = fmt.record_bytes / 2;
  int next_word = 0;
  uint64_t window = 0;
  int bits = 0;  // unread bits at the bottom of window
  for (int f = 0; f < fmt.frames_per_record; ++f) {
    for (int p = 0; p < kParamsPerFrame; ++p) {
      const int width = fmt.widths[p];
      while (bits < width && next_word < words) {
        // Each word is little-endian: bytes 0x34, 0x12 make 0x1234, which enters the window's low
        // end.
        window = (window << 16) | (record[2 * next_word] | (record[2 * next_word + 1] << 8));
        ++next_word;
        bits += 16;
      }
      bits -= width;
      *params++ = static_cast<Word16>((window >> bits) & ((uint64_t{1} << width) - 1));
    }
  }
}

FrameNotes DecodeToPcm(DecoderState& st, const FrameFormat& fmt, const Word16 params[kParamsPerFrame], Word16* pcm) {
  // Cleared so the returned notes describe only this frame.
  st.notes = FrameNotes{};
  Word16 frame[kParamsPerFrame];
  std::memcpy(frame, params, sizeof frame);
  // The parity field of the local copy becomes the check's result (0 on match), which DecodeFrame
  // uses to choose the first lag.
  frame[kParity] = CheckLagParity(st.op, frame[kLag1], frame[kParity]);
  FrameLp lp;
  DecodeFrame(st, fmt, frame, lp);
  PostFilter(st, fmt, lp);
  // Past the 10 history samples that the buffer keeps in front of the frame.
  Word16* speech = st.speech + kOrder;
  HighPassOutput(st, speech, fmt.frame());
  std::memcpy(pcm, speech, fmt.frame() * sizeof(Word16));
  return st.notes;
}

}  // namespace decoder
