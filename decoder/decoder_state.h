#pragma once
// All state of one decoder instance: fixed size, set by ResetDecoder, carried
// from frame to frame. Sized for the longest format.
#include "decoder/basic_op.h"
#include "decoder/frame_format.h"

namespace decoder {

constexpr int kOrder = 10;        // LP order
constexpr int kLpSize = kOrder + 1;
constexpr int kPitchMax = 143;
constexpr int kExcHistory = 154;  // longest lag plus the interpolation filter reach

// What decoding a frame noticed, for a program that reports it: the codec
// itself prints nothing.
struct FrameNotes {
  bool lsf_floor;    // the lowest LSF was raised to its floor
  bool lsf_ceiling;  // the highest LSF was lowered to its ceiling
};

struct DecoderState {
  Arith op;
  FrameNotes notes;  // of the frame being decoded

  // LSF decoding and LP interpolation
  Word16 lsf_history[4][kOrder];
  Word16 lsp_prev[kOrder];

  // Excitation and synthesis
  Word16 exc_buf[kExcHistory + kMaxFrame];
  Word16 lag_prev;
  Word16 pitch_sharp;
  Word16 energy_history[4];
  Word16 syn_mem[kOrder];

  // Post-filter
  Word16 pst_res[kPitchMax + kMaxSubframe];
  Word16 pst_res_scaled[kPitchMax + kMaxSubframe];
  Word16 pst_syn_mem[kOrder];
  Word16 tilt_mem;
  Word16 agc_gain;

  // Output high-pass
  Word16 hp_in[2];
  Word16 hp_out_hi[2];
  Word16 hp_out_lo[2];

  // Speech buffer: 10 samples of unfiltered history, then the current frame.
  Word16 speech[kOrder + kMaxFrame];
};

// What DecodeFrame hands to the post-filter.
struct FrameLp {
  Word16 a[2][kLpSize];  // LP coefficients of the two subframes, Q12
  Word16 lag[2];         // integer pitch lags of the two subframes
};

}  // namespace decoder
