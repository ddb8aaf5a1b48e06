/*
 * Tests OutputClashFinder, which is given every recording of a run and the output kinds wanted,
 * then checked one recording at a time with each output's base path. A check names either an
 * output that would replace another recording of the run, or one that an earlier check already
 * claimed. RefusalText turns a clash into the message shown. The finder remembers earlier checks,
 * so the helper replays them in order before the one under test. Names match across spellings of
 * the same folder and across letter case.
 */
#include "converter/output_clash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

using converter::OutputClash;
using converter::OutputClashFinder;

// The clash of the last of `bases` (from `recording`), the others checked
// before it as earlier recordings of the run.
OutputClash LastClash(const std::vector<std::string>& all, converter::OutputKinds kinds,
                      const std::vector<std::string>& earlier_bases, const std::string& recording,
                      const std::string& base) {
  OutputClashFinder finder(all, kinds);
  // Each earlier base is checked under a made-up recording path, the base plus .rec, before the
  // recording under test.
  for (const std::string& earlier : earlier_bases) finder.Check(earlier + ".rec", earlier);
  return finder.Check(recording, base);
}

TEST(OutputClashFinder, AnOutputOverAnotherRecordingComesFirstThenOneMadeEarlier) {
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
    // The cases show the order: {false, true} wants only the MP3, and {true, false} only the WAV.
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
  // Earlier recordings are passed on as their bases, with the extension dropped.
  for (const auto& c : cases) {
    std::vector<std::string> earlier_bases;
    for (const std::string& earlier : c.earlier) earlier_bases.push_back(platform::WithoutExtension(earlier));
    const OutputClash clash =
        LastClash(all, c.kinds, earlier_bases, c.recording, platform::WithoutExtension(c.recording));
    EXPECT_EQ(clash.kind, c.kind) << c.recording;
    // For kMadeEarlier, the output is named in the checked recording's spelling, such as
    // ./dup.wav, not in the earlier one's.
    EXPECT_EQ(clash.output, c.output) << c.recording;
  }
}

TEST(OutputClash, TheRefusalNamesTheOutput) {
  // kNone gives an empty refusal.
  EXPECT_EQ(converter::RefusalText({OutputClash::Kind::kNone, ""}), "");
  EXPECT_EQ(converter::RefusalText({OutputClash::Kind::kOverAnotherRecording, "memo.mp3"}),
            "memo.mp3 is another recording of this run; not converted");
  EXPECT_EQ(converter::RefusalText({OutputClash::Kind::kMadeEarlier, "a001.wav"}),
            "a001.wav is made from an earlier recording of this run; not converted");
}

// Outputs gathered in one folder of their own clash by name there, also
// before that folder exists; a recording there is not overwritten either.
TEST(OutputClashFinder, OutputsInAFolderOfTheirOwn) {
  TestFolder folder;
  // The out folder is never created, so these clashes are found from names alone.
  const std::string out = folder.Path("out") + platform::PathSeparator();
  const std::string a = folder.Path("a.rec"), b = folder.Path("b.rec");
  const std::vector<std::string> all = {a, b};
  const converter::OutputKinds both = {true, true};
  // The same base in out is claimed twice and clashes.
  EXPECT_EQ(LastClash(all, both, {out + "A001"}, b, out + "A001").kind, OutputClash::Kind::kMadeEarlier);
  // A different name in out, and the same name one folder deeper, do not clash.
  EXPECT_EQ(LastClash(all, both, {out + "A002", out + "sub" + platform::PathSeparator() + "A001"}, b, out + "A001").kind,
            OutputClash::Kind::kNone);
  // With only a WAV wanted, base a for b clashes with nothing, since a.wav is no recording of the
  // run. Once a.mp3 is listed as a recording, an MP3 at base a would replace it.
  EXPECT_EQ(LastClash(all, {true, false}, {}, b, folder.Path("a")).kind, OutputClash::Kind::kNone);
  WriteFile(folder.Path("a.mp3"), "rec");
  EXPECT_EQ(LastClash({a, b, folder.Path("a.mp3")}, both, {}, b, folder.Path("a")).kind,
            OutputClash::Kind::kOverAnotherRecording);
}

// Names that differ only in case clash wherever the outputs go: the player's
// FAT disk and Windows take them for one file.
TEST(OutputClashFinder, NamesThatDifferOnlyInCase) {
  TestFolder folder;
  const std::string upper = folder.Path("A001.REC"), lower = folder.Path("a001.act");
  const std::string out = folder.Path("out") + platform::PathSeparator();
  const converter::OutputKinds both = {true, true};
  // Earlier base A001 and checked base a001 clash, and the output named is in the checked
  // spelling, a001.wav.
  EXPECT_EQ(LastClash({upper, lower}, both, {folder.Path("A001")}, lower, folder.Path("a001")).output,
            folder.Path("a001.wav"));
  EXPECT_EQ(LastClash({upper, lower}, both, {out + "A001"}, lower, out + "a001").kind, OutputClash::Kind::kMadeEarlier);
  // Case differences in a folder name count too: out/SUB/a001 and out/sub/A001 clash.
  EXPECT_EQ(LastClash({upper, lower}, both, {out + "SUB" + platform::PathSeparator() + "a001"}, lower,
                      out + "sub" + platform::PathSeparator() + "A001").kind,
            OutputClash::Kind::kMadeEarlier);
  // memo.rec's MP3 would replace the recording MEMO.MP3.
  const std::string memo = folder.Path("memo.rec"), memo_mp3 = folder.Path("MEMO.MP3");
  // MEMO.MP3 is a separate entry from memo.rec, so memo.rec's MP3 counts as over another
  // recording, not as its own output.
  const OutputClash clash = LastClash({memo, memo_mp3}, {false, true}, {}, memo, folder.Path("memo"));
  EXPECT_EQ(clash.kind, OutputClash::Kind::kOverAnotherRecording);
}

}  // namespace
