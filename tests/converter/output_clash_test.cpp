#include "converter/output_clash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

using converter::FindOutputClash;
using converter::OutputClash;

TEST(FindOutputClash, AnOutputOverAnotherRecordingComesFirstThenOneMadeEarlier) {
  TestFolder folder;
  for (const char* name : {"memo.rec", "memo.mp3", "dup.rec", "dup.act", "a.rec"}) WriteFile(folder.Path(name), "rec");
  const std::string memo = folder.Path("memo.rec"), memo_mp3 = folder.Path("memo.mp3");
  const std::string dup = folder.Path("dup.rec");
  // The same folder spelt another way still holds the same names.
  const std::string dup_act = folder.Path(std::string(".") + platform::PathSeparator() + "dup.act");
  const std::vector<std::string> all = {memo, memo_mp3, dup, dup_act, folder.Path("a.rec")};
  const struct {
    std::string recording;
    std::vector<std::string> earlier;
    converter::OutputKinds kinds;
    OutputClash::Kind kind;
    std::string output;
  } cases[] = {
      {memo, {}, {false, true}, OutputClash::Kind::kOverAnotherRecording, memo_mp3},
      {memo, {}, {true, false}, OutputClash::Kind::kNone, ""},
      // Its own output is the converter's refusal, not a clash.
      {memo_mp3, {}, {false, true}, OutputClash::Kind::kNone, ""},
      {memo_mp3, {memo}, {false, true}, OutputClash::Kind::kMadeEarlier, memo_mp3},
      {memo_mp3, {memo}, {true, false}, OutputClash::Kind::kMadeEarlier, folder.Path("memo.wav")},
      {dup_act, {memo, dup}, {true, true}, OutputClash::Kind::kMadeEarlier,
       folder.Path(std::string(".") + platform::PathSeparator() + "dup.wav")},
      {folder.Path("a.rec"), {memo, dup}, {true, true}, OutputClash::Kind::kNone, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> earlier_bases;
    for (const std::string& earlier : c.earlier) earlier_bases.push_back(platform::WithoutExtension(earlier));
    const OutputClash clash =
        FindOutputClash(c.recording, platform::WithoutExtension(c.recording), earlier_bases, all, c.kinds);
    EXPECT_EQ(clash.kind, c.kind) << c.recording;
    EXPECT_EQ(clash.output, c.output) << c.recording;
  }
}

// Outputs gathered in one folder of their own clash by name there, also
// before that folder exists; a recording there is not overwritten either.
TEST(FindOutputClash, OutputsInAFolderOfTheirOwn) {
  TestFolder folder;
  const std::string out = folder.Path("out") + platform::PathSeparator();
  const std::string a = folder.Path("a.rec"), b = folder.Path("b.rec");
  const std::vector<std::string> all = {a, b};
  const converter::OutputKinds both = {true, true};
  EXPECT_EQ(FindOutputClash(b, out + "A001", {out + "A001"}, all, both).kind, OutputClash::Kind::kMadeEarlier);
  EXPECT_EQ(FindOutputClash(b, out + "A001", {out + "A002", out + "sub" + platform::PathSeparator() + "A001"}, all,
                            both).kind,
            OutputClash::Kind::kNone);
  EXPECT_EQ(FindOutputClash(b, folder.Path("a"), {}, all, {true, false}).kind, OutputClash::Kind::kNone);
  WriteFile(folder.Path("a.mp3"), "rec");
  EXPECT_EQ(FindOutputClash(b, folder.Path("a"), {}, {a, b, folder.Path("a.mp3")}, both).kind,
            OutputClash::Kind::kOverAnotherRecording);
}

}  // namespace
