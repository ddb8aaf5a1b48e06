/*
 * Checks the output high-pass filter and the post-filter, each on a freshly reset decoder state.
 * The high-pass filters in place and carries its memory across calls. The post-filter keeps its
 * own history of synthesized samples in speech.
 */
#include <gtest/gtest.h>

#include <vector>

#include "decoder/decoder.h"
#include "decoder/postfilter.h"

namespace decoder {
namespace {

// Filters a copy of in on a fresh state and returns it.
std::vector<Word16> HighPass(std::vector<Word16> in) {
  DecoderState st;
  ResetDecoder(st);
  HighPassOutput(st, in.data(), static_cast<int>(in.size()));
  return in;
}

TEST(HighPass, ImpulseStepAndSaturation) {
  EXPECT_EQ(HighPass({1000, 0, 0, 0, 0}), (std::vector<Word16>{1880, -126, -123, -119, -116}));
  EXPECT_EQ(HighPass({1000, 1000, 1000, 1000, 1000}), (std::vector<Word16>{1880, 1754, 1631, 1512, 1396}));
  EXPECT_EQ(HighPass({20000, 20000, 20000}), (std::vector<Word16>{32767, 32767, 32626}));
}

TEST(HighPass, StateCarriesAcrossCalls) {
  DecoderState st;
  ResetDecoder(st);
  Word16 a[2] = {1000, 0}, b[3] = {0, 0, 0};
  HighPassOutput(st, a, 2);
  HighPassOutput(st, b, 3);
  // Split across two calls, the impulse gives the same samples as in one call: −123 and −116 are
  // samples 2 and 4 of the impulse response above.
  EXPECT_EQ(b[0], -123);
  EXPECT_EQ(b[2], -116);
}

TEST(PostFilter, SilenceZeroesTheGainAndKeepsTheHistoryUnfiltered) {
  DecoderState st;
  ResetDecoder(st);
  FrameLp lp = {};
  lp.a[0][0] = lp.a[1][0] = 4096;
  lp.lag[0] = lp.lag[1] = 40;
  PostFilter(st, kSbsFormat, lp);
  EXPECT_EQ(st.agc_gain, 0);
  for (Word16 v : st.speech) EXPECT_EQ(v, 0);

  // The history takes the last ten synthesized samples, not the filtered ones.
  for (int i = 0; i < kMaxFrame; ++i) st.speech[kOrder + i] = static_cast<Word16>(i);
  PostFilter(st, kSbsFormat, lp);
  // speech holds kOrder history samples followed by the frame, so the history now holds the
  // frame's last ten values, 150 to 159.
  for (int i = 0; i < kOrder; ++i) EXPECT_EQ(st.speech[i], 150 + i);
}

}  // namespace
}  // namespace decoder
