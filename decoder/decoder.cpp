#include "decoder/decoder.h"

#include <cstring>

#include "decoder/excitation.h"
#include "decoder/postfilter.h"
#include "decoder/tables.h"

namespace codec {

void ResetDecoder(DecoderState& st, std::FILE* messages) {
  static constexpr Word16 kInitialLsp[kOrder] = {30000, 26000, 21000, 15000, 8000, 0, -8000, -15000, -21000, -26000};
  st = DecoderState{};
  st.messages = messages;
  for (auto& row : st.lsf_history) std::memcpy(row, freq_prev_reset, sizeof row);
  std::memcpy(st.lsp_prev, kInitialLsp, sizeof st.lsp_prev);
  st.lag_prev = 60;
  st.pitch_sharp = 3277;
  for (Word16& e : st.energy_history) e = -14336;
  st.agc_gain = 4096;
}

void UnpackRecord(const FrameFormat& fmt, const uint8_t* record, Word16* params) {
  int bit = 0;
  auto next_bit = [&] {
    // Bit 15 of a word is bit 7 of its second byte.
    const int word = bit >> 4;
    const int in_word = 15 - (bit & 15);
    const int byte = record[2 * word + (in_word >> 3)];
    ++bit;
    return (byte >> (in_word & 7)) & 1;
  };
  for (int f = 0; f < fmt.frames_per_record; ++f) {
    for (int p = 0; p < kParamsPerFrame; ++p) {
      int value = 0;
      for (int b = 0; b < fmt.widths[p]; ++b) value = (value << 1) | next_bit();
      *params++ = static_cast<Word16>(value);
    }
  }
}

void DecodeToPcm(DecoderState& st, const FrameFormat& fmt, const Word16 params[kParamsPerFrame], Word16* pcm) {
  Word16 frame[kParamsPerFrame];
  std::memcpy(frame, params, sizeof frame);
  frame[kParity] = CheckLagParity(st.op, frame[kLag1], frame[kParity]);
  FrameLp lp;
  DecodeFrame(st, fmt, frame, lp);
  PostFilter(st, fmt, lp);
  Word16* speech = st.speech + kOrder;
  HighPassOutput(st, speech, fmt.frame());
  std::memcpy(pcm, speech, fmt.frame() * sizeof(Word16));
}

}  // namespace codec
