#include <gtest/gtest.h>

#include <vector>

#include "decoder/decoder.h"
#include "decoder/lsp.h"

namespace decoder {
namespace {

std::vector<Word16> V(const Word16* p, int n) { return std::vector<Word16>(p, p + n); }

class LspTest : public testing::Test {
 protected:
  void SetUp() override { ResetDecoder(st); }
  DecoderState st;
};

TEST_F(LspTest, AllZeroFirstFrame) {
  Word16 lsp[kOrder], a1[kLpSize], a2[kLpSize];
  DecodeLsp(st, 0, 0, lsp);
  EXPECT_EQ(V(lsp, kOrder),
            (std::vector<Word16>{31764, 29260, 24328, 12924, 4751, -5155, -13976, -22462, -27683, -31053}));
  InterpolateLp(st, lsp, a1, a2);
  EXPECT_EQ(V(a2, kLpSize), (std::vector<Word16>{4096, -337, -1007, -861, -124, -110, 740, 296, 221, -224, -363}));
  EXPECT_EQ(V(a1, kLpSize), (std::vector<Word16>{4096, -2043, 2344, -2000, 2154, -1495, 1658, -735, 736, -345, -8}));
  EXPECT_EQ(V(st.lsp_prev, kOrder), V(lsp, kOrder));
}

TEST_F(LspTest, PredictorRemembersTheCodebookVector) {
  // Predictor rows shift down and row 0 takes the rearranged codebook
  // vector (here row 0 of the first stage plus row 0 of the second).
  Word16 lsp[kOrder];
  const Word16 before[kOrder] = {2339, 4679, 7018, 9358, 11698, 14037, 16377, 18717, 21056, 23396};
  DecodeLsp(st, 0, 0, lsp);
  EXPECT_EQ(V(st.lsf_history[0], kOrder),
            (std::vector<Word16>{1051, 1353, 3009, 10107, 11616, 14526, 16782, 20002, 21276, 22205}));
  for (int k = 1; k < 4; ++k) EXPECT_EQ(V(st.lsf_history[k], kOrder), V(before, kOrder));
}

TEST_F(LspTest, StabilityClampsBothEndsWithNotes) {
  // A predictor memory far below zero drags the first LSFs under the floor;
  // far above, it lifts the last over the ceiling.
  Word16 lsp[kOrder];
  for (auto& row : st.lsf_history)
    for (Word16& v : row) v = -20000;
  DecodeLsp(st, 0, 0, lsp);
  EXPECT_TRUE(st.notes.lsf_floor);
  EXPECT_FALSE(st.notes.lsf_ceiling);
  st.notes = FrameNotes{};
  for (auto& row : st.lsf_history)
    for (Word16& v : row) v = 32000;
  DecodeLsp(st, 0, 0, lsp);
  EXPECT_FALSE(st.notes.lsf_floor);
  EXPECT_TRUE(st.notes.lsf_ceiling);
}

}  // namespace
}  // namespace decoder
