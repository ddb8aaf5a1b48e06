/*
 * Tests for reading recordings. DetectRecordingKind maps a recording's first byte to a kind.
 * CheckRecordingFile and ExtractBitstream react to other holders of the file. DecodedFrames and
 * DecodedAudioBytes count only whole 512-byte body blocks after the 512-byte header.
 * ExtractBitstream copies each block's records into the bitstream file and reports stages,
 * progress, pumped messages and failures through a RecordingUi. Each recording is built in a
 * TestFolder, either with MakeRecording or by hand, so every expected size and byte follows from
 * the header, block and record sizes the cases state.
 */
#include <gtest/gtest.h>

#include "converter/recording_file.h"
#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "recording_ui.h"
#include "tests/common/test_folder.h"
#include "tests/tools/extract_by_rule.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

using converter::DetectRecordingKind;
using converter::ExtractBitstream;
using converter::ExtractResult;
using converter::RecordingKind;

// A recording of `blocks` body blocks whose bytes count up from the block
// number, plus `tail` trailing bytes.
std::string MakeRecording(unsigned char kind_byte, int blocks, int tail = 0) {
  // The header is all zero except its first byte, and a one-byte file is enough for
  // DetectRecordingKind, as the first test shows. Body bytes depend on both the block and the
  // position, so a block taken from the wrong place changes the output.
  std::string data(512, '\0');
  data[0] = static_cast<char>(kind_byte);
  for (int block = 0; block < blocks; ++block) {
    for (int i = 0; i < 512; ++i) data += static_cast<char>((block * 7 + i) & 0xFF);
  }
  return data + std::string(static_cast<std::size_t>(tail), '\x5A');
}

// Bytes next to the mapped ones (0x06, 0x42, 0x50) stay unsupported. An empty file, a missing file
// and a folder are also unsupported, so a failure to read never turns into a kind.
TEST(DetectRecordingKind, MapsTheKindByte) {
  TestFolder folder;
  const struct {
    int kind_byte;
    RecordingKind kind;
  } cases[] = {{0x05, RecordingKind::kWhole05},        {0x04, RecordingKind::kWhole04},
               {0x03, RecordingKind::kWhole03},        {0x80, RecordingKind::kShortRecords80},
               {0x81, RecordingKind::kShortRecords81}, {0x40, RecordingKind::kLongRecords},
               {0x41, RecordingKind::kLongRecords},    {0x50, RecordingKind::kUnsupported},
               {0x00, RecordingKind::kUnsupported},    {0xFF, RecordingKind::kUnsupported},
               {0x06, RecordingKind::kUnsupported},    {0x42, RecordingKind::kUnsupported}};
  std::string path = folder.Path("a.rec");
  for (const auto& c : cases) {
    WriteFile(path, std::string(1, static_cast<char>(c.kind_byte)));
    EXPECT_EQ(DetectRecordingKind(path), c.kind) << std::hex << c.kind_byte;
  }
  WriteFile(path, "");
  EXPECT_EQ(DetectRecordingKind(path), RecordingKind::kUnsupported);
  EXPECT_EQ(DetectRecordingKind(folder.Path("missing.rec")), RecordingKind::kUnsupported);
  EXPECT_EQ(DetectRecordingKind(folder.path()), RecordingKind::kUnsupported);
}

// A holder that shares nothing makes detection say unsupported and makes extraction fail to open.
// Once reset closes it, the real kind comes back, which shows the failure came only from the hold.
TEST(DetectRecordingKind, ARecordingHeldWithoutSharingIsUnsupported) {
  TestFolder folder;
  std::string path = folder.Path("held.act");
  WriteFile(path, MakeRecording(0x40, 2));
  platform::ScopedFile held(platform::OpenFile(path, "rb", platform::Share::kNone));
  ASSERT_NE(held.get(), nullptr);
  EXPECT_EQ(DetectRecordingKind(path), RecordingKind::kUnsupported);
  RecordingUi ui;
  EXPECT_EQ(ExtractBitstream(path, folder.Path("out.sbs"), "stage", ui), ExtractResult::kCannotOpenRecording);
  held.reset();
  EXPECT_EQ(DetectRecordingKind(path), RecordingKind::kLongRecords);
}

// The extraction holds the recording alone, so a holder of any kind, a
// reader that shares it too, makes it "in use" before any work.
TEST(CheckRecordingFile, AnyHolderMakesItInUse) {
  TestFolder folder;
  const std::string path = folder.Path("held.rec");
  WriteFile(path, MakeRecording(0x40, 2));
  EXPECT_EQ(converter::CheckRecordingFile(path), converter::RecordingAccess::kReadable);
  // A reader that shares everything counts as much as an exclusive one. Each holder closes at the
  // end of its loop pass, so the check after the loop sees the file readable again.
  for (platform::Share share : {platform::Share::kReadWrite, platform::Share::kNone}) {
    platform::ScopedFile held(platform::OpenFile(path, "rb", share));
    ASSERT_NE(held.get(), nullptr);
    EXPECT_EQ(converter::CheckRecordingFile(path), converter::RecordingAccess::kInUse);
  }
  EXPECT_EQ(converter::CheckRecordingFile(path), converter::RecordingAccess::kReadable);
}

// The WAV's samples from the whole blocks: 23 records of two 20 ms frames,
// or 51 of one 10 ms frame, a block; up to the most a WAV file can hold.
// The frames the decoders count: 23 records of two frames a block for
// kestrel, 51 of one frame for osprey.
TEST(DecodedFrames, FollowTheWholeBlocksOfTheKind) {
  using converter::DecodedFrames;
  // 3 whole blocks × 23 records × 2 frames gives 138, and the trailing 100 bytes add nothing. Two
  // short-record blocks give 2 × 51 = 102. A whole-file kind, or a file shorter than the header,
  // gives 0.
  EXPECT_EQ(DecodedFrames(RecordingKind::kLongRecords, 512 + 3 * 512 + 100), 3u * 23 * 2);
  EXPECT_EQ(DecodedFrames(RecordingKind::kShortRecords81, 512 + 2 * 512), 2u * 51);
  EXPECT_EQ(DecodedFrames(RecordingKind::kWhole05, 512 + 2 * 512), 0u);
  EXPECT_EQ(DecodedFrames(RecordingKind::kLongRecords, 100), 0u);
}

TEST(DecodedAudioBytes, FollowTheWholeBlocksOfTheKind) {
  using converter::DecodedAudioBytes;
  using converter::kMostWavAudioBytes;
  const struct {
    RecordingKind kind;
    std::uint64_t size, bytes;
  } cases[] = {
      {RecordingKind::kLongRecords, 0, 0},
      {RecordingKind::kLongRecords, 1023, 0},
      {RecordingKind::kLongRecords, 1024, 14720},
      {RecordingKind::kLongRecords, 512 + 3 * 512 + 100, 3 * 14720},
      {RecordingKind::kShortRecords80, 1024, 8160},
      {RecordingKind::kShortRecords81, 512 + 2 * 512, 2 * 8160},
      {RecordingKind::kWhole05, 512 + 2 * 512, 0},
      {RecordingKind::kUnsupported, 512 + 2 * 512, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodedAudioBytes(c.kind, c.size), c.bytes) << c.size;
  // The last block that fits, and the first that does not.
  EXPECT_LE(DecodedAudioBytes(RecordingKind::kLongRecords, 512 + 291777ull * 512), kMostWavAudioBytes);
  EXPECT_GT(DecodedAudioBytes(RecordingKind::kLongRecords, 512 + 291778ull * 512), kMostWavAudioBytes);
  EXPECT_LE(DecodedAudioBytes(RecordingKind::kShortRecords80, 512 + 526344ull * 512), kMostWavAudioBytes);
  EXPECT_GT(DecodedAudioBytes(RecordingKind::kShortRecords80, 512 + 526345ull * 512), kMostWavAudioBytes);
}

// A long-record block gives 506 bytes (23 × 22) and a short-record block gives 510 (51 × 10); the
// rest of each 512 is dropped. Too little data gives an empty bitstream but still kDone, with the
// box ended once and no message.
TEST(ExtractBitstream, OutputSizeFollowsWholeBlocks) {
  TestFolder folder;
  const struct {
    int kind_byte;
    std::size_t file_size;
    std::size_t expected;
  } cases[] = {
      {0x40, 0 + 1, 0},   {0x40, 1023, 0},        {0x40, 1024, 506},
      {0x40, 512 + 3 * 512 + 100, 3 * 506},        {0x41, 512 + 3 * 512 + 511, 3 * 506},
      {0x80, 512 + 3 * 512 + 100, 3 * 510},        {0x81, 1023, 0},
  };
  std::string recording = folder.Path("r.rcd");
  std::string bitstream = folder.Path("temp.sbs");
  for (const auto& c : cases) {
    std::string data = MakeRecording(static_cast<unsigned char>(c.kind_byte), 4);
    // MakeRecording with 4 blocks gives 2560 bytes, so every case size cuts it. For example, 512 +
    // 3 × 512 + 511 keeps three whole blocks and 511 bytes of the fourth.
    data.resize(c.file_size);
    WriteFile(recording, data);
    // The output must be replaced, not appended to; any leftover stale bytes would fail the size
    // check.
    WriteFile(bitstream, "stale content that must be replaced");
    RecordingUi ui;
    EXPECT_EQ(ExtractBitstream(recording, bitstream, "stage", ui), ExtractResult::kDone);
    EXPECT_EQ(ReadFile(bitstream).size(), c.expected) << std::hex << c.kind_byte << std::dec << " " << c.file_size;
    EXPECT_EQ(ui.extractions_ended, 1);
    EXPECT_TRUE(ui.messages.empty());
  }
}

// The records of one block with a recognisable first record; every spare
// byte is 0xEE, which must never reach the output.
std::string BlockWithFirstRecord(int record_size, int records, const std::string& first) {
  // Each later record r is filled with byte r so that records can be told apart. Padding to 512
  // leaves 6 spare bytes after 23 records of 22 bytes, and 2 after 51 records of 10 bytes.
  std::string block = first;
  for (int r = 1; r < records; ++r) block += std::string(static_cast<std::size_t>(record_size), static_cast<char>(r));
  block.resize(512, '\xEE');
  return block;
}

TEST(ExtractBitstream, WordsBecomeLittleEndianAndSpareBytesAreDropped) {
  TestFolder folder;
  const struct {
    unsigned char kind_byte;
    int record_size;
    int records;
    int pumps_per_block;
  } cases[] = {{0x40, 22, 23, 0}, {0x41, 22, 23, 0}, {0x80, 10, 51, 255}, {0x81, 10, 51, 255}};
  for (const auto& c : cases) {
    const int words = c.record_size / 2;
    std::string first, expected_first;
    // The first half of the record holds bytes 0x01 upwards and the second half holds 0xA1
    // upwards. The output pairs them word by word, so a 22-byte record 01..0B A1..AB must come out
    // as 01 A1 02 A2 … 0B AB.
    for (int i = 0; i < words; ++i) first += static_cast<char>(0x01 + i);
    for (int i = 0; i < words; ++i) first += static_cast<char>(0xA1 + i);
    for (int i = 0; i < words; ++i) {
      expected_first += static_cast<char>(0x01 + i);
      expected_first += static_cast<char>(0xA1 + i);
    }
    std::string block = BlockWithFirstRecord(c.record_size, c.records, first);
    std::string recording = folder.Path("k.act");
    // 511 bytes of 0xDD fill out the header after the kind byte, and the same block then follows
    // twice.
    WriteFile(recording, std::string(1, static_cast<char>(c.kind_byte)) + std::string(511, '\xDD') + block + block);
    std::string bitstream = folder.Path("temp.sbs");
    RecordingUi ui;
    ASSERT_EQ(ExtractBitstream(recording, bitstream, "Converting", ui), ExtractResult::kDone);
    std::string out = ReadFile(bitstream);
    const std::size_t per_block = static_cast<std::size_t>(c.record_size * c.records);
    ASSERT_EQ(out.size(), 2 * per_block);
    EXPECT_EQ(out.substr(0, static_cast<std::size_t>(c.record_size)), expected_first);
    EXPECT_EQ(out.substr(per_block, static_cast<std::size_t>(c.record_size)), expected_first);
    EXPECT_EQ(out.find('\xEE'), std::string::npos);
    EXPECT_EQ(out.find('\xDD'), std::string::npos);  // header bytes stay out too
    // Only short records pump, because RecordingUi reports a waiting message by default: 51
    // records × 5 word pairs = 255 pumps a block. Progress ends at 2 of 2 blocks.
    EXPECT_EQ(ui.pumped, 2 * c.pumps_per_block);
    EXPECT_EQ(ui.stages, std::vector<std::string>{"Converting"});
    EXPECT_EQ(ui.progress_done, 2);
    EXPECT_EQ(ui.progress_total, 2);
  }
}

// Every byte of every record lands where the reader's rule puts it, whether
// a window message waits (10-byte records then take a chance per pair) or
// not (then they take none).
TEST(ExtractBitstream, WholeBlocksFollowTheRuleWithAndWithoutWaitingMessages) {
  TestFolder folder;
  std::vector<std::uint8_t> body;
  // The bytes i × 7 + i / 512 differ between blocks as well as within one, so a block read from
  // the wrong offset would not match.
  for (int i = 0; i < 3 * 512; ++i) body.push_back(static_cast<std::uint8_t>(i * 7 + i / 512));
  const struct {
    unsigned char kind_byte;
    std::size_t record_size, records, pumps_per_block;
  } kinds[] = {{0x40, 22, 23, 0}, {0x80, 10, 51, 255}};
  for (const auto& kind : kinds) {
    std::vector<std::uint8_t> recording(512, 0);
    recording[0] = kind.kind_byte;
    recording.insert(recording.end(), body.begin(), body.end());
    const std::string path = folder.Path("k.act");
    WriteFile(path, std::string(recording.begin(), recording.end()));
    // ExtractByRule is given the whole file, header included, together with the kind's record size
    // and record count.
    const std::vector<std::uint8_t> expected = ExtractByRule(recording, kind.record_size, kind.records);
    for (bool waiting : {true, false}) {
      RecordingUi ui;
      ui.message_waiting = waiting;
      const std::string bitstream = folder.Path("temp.sbs");
      ASSERT_EQ(ExtractBitstream(path, bitstream, "Converting", ui), ExtractResult::kDone);
      // With no waiting message no pump happens, yet the bytes must match the rule in both cases.
      // Three short-record blocks give 3 × 255 = 765 pumps.
      EXPECT_EQ(ui.pumped, waiting ? static_cast<long>(3 * kind.pumps_per_block) : 0);
      const std::string out = ReadFile(bitstream);
      EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()), expected) << int{kind.kind_byte} << waiting;
    }
  }
}

TEST(ExtractBitstream, OpenAndKindFailuresGiveTheirCodes) {
  TestFolder folder;
  std::string recording = folder.Path("r.rec");
  RecordingUi ui;
  // Each failure comes back as its own code. One ui collects all these calls, so the checks below
  // show that none of them showed a message or a stage.
  EXPECT_EQ(ExtractBitstream(folder.Path("missing.rec"), folder.Path("a.sbs"), "s", ui), ExtractResult::kCannotOpenRecording);
  WriteFile(recording, MakeRecording(0x40, 1));
  EXPECT_EQ(ExtractBitstream(recording, folder.path() + "no-such-folder/temp.sbs", "s", ui), ExtractResult::kCannotCreateBitstream);
  WriteFile(recording, MakeRecording(0x05, 1));
  std::string bitstream = folder.Path("temp.sbs");
  EXPECT_EQ(ExtractBitstream(recording, bitstream, "s", ui), ExtractResult::kWrongKind);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.stages.empty());  // no box shown before the kind is known
  // A held bitstream file cannot be created.
  WriteFile(recording, MakeRecording(0x40, 1));
  // Even a holder that shares both reading and writing keeps the bitstream from being created.
  platform::ScopedFile held(platform::OpenFile(bitstream, "rb", platform::Share::kReadWrite));
  ASSERT_NE(held.get(), nullptr);
  EXPECT_EQ(ExtractBitstream(recording, bitstream, "s", ui), ExtractResult::kCannotCreateBitstream);
}

#ifndef _WIN32
TEST(ExtractBitstream, AFailedWriteIsReportedNamingTheBitstreamFile) {
  TestFolder folder;
  std::string recording = folder.Path("r.rec");
  WriteFile(recording, MakeRecording(0x80, 40));
  RecordingUi ui;
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root";
  // Our own node of the full device, in the test's folder.
  const std::string full = folder.Path("full");
  // Writing to this node fails for lack of space. The single message must then carry a stop icon
  // and name the output path followed by the system's reason, and the box must still be ended
  // once.
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  EXPECT_EQ(ExtractBitstream(recording, full, "s", ui), ExtractResult::kFileError);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, converter::MessageIcon::kStop);
  EXPECT_NE(ui.messages[0].text.find(full + ": No space left on device"), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(ui.extractions_ended, 1);
}

TEST(ExtractBitstream, ARecordingThatShrinksIsAShortRead) {
  TestFolder folder;
  std::string recording = folder.Path("r.rec");
  WriteFile(recording, MakeRecording(0x40, 10));
  RecordingUi ui;
  // The file is cut to three whole blocks only when the extraction box appears, after its size was
  // already taken as ten blocks, so reading runs out in the fourth block.
  ui.on_begin_extraction = [&] { ASSERT_EQ(truncate(recording.c_str(), 512 + 3 * 512), 0); };
  std::string bitstream = folder.Path("temp.sbs");
  EXPECT_EQ(ExtractBitstream(recording, bitstream, "s", ui), ExtractResult::kFileError);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, converter::MessageIcon::kStop);
  EXPECT_NE(ui.messages[0].text.find(recording + ": it ended after 3 of its 10 blocks; it shrank while it was read"),
            std::string::npos)
      << ui.messages[0].text;
  EXPECT_EQ(ReadFile(bitstream).size(), 3u * 506);  // what was written stays
}
#endif

}  // namespace
