// The in-memory pipeline of the web page: the decoders' reference samples
// from packed recordings, however the bytes arrive, the reasons it gives for
// bad input, and the MP3 that plover writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "converter/memory_conversion.h"
#include "converter/mp3_tag.h"
#include "media/wav_header.h"
#include "platform/path.h"
#include "platform/system_info.h"
#include "platform/whole_file.h"
#include "tests/common/test_folder.h"
#include "tests/converter/vector_recording.h"
#include "tests/media/collecting_sink.h"

namespace {

using namespace converter;

// EXPECT rather than ASSERT: a missing file is reported and the test goes on comparing against an
// empty string.
std::string ReadFile(const std::string& path) {
  std::string content;
  EXPECT_TRUE(platform::ReadWholeFile(path, &content)) << path;
  return content;
}

// The conversion writes into these two collecting sinks; the MP3 one stays empty unless mp3_output
// is set.
struct Outputs {
  CollectingSink wav, mp3;
};

// Converts `recording` handed over `piece` bytes at a time.
MemoryOutcome Convert(const std::string& recording, std::size_t piece, const MemoryConversionSetup& setup,
                      Outputs* outputs, std::uint64_t* skipped = nullptr) {
  // The conversion is told the whole recording size before any byte arrives.
  MemoryConversion conversion(setup, recording.size(), outputs->wav, outputs->mp3);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(recording.data());
  // The last piece is shorter when the size is not a multiple of piece; any outcome but kWorking
  // stops the feeding and is returned without calling Finish.
  for (std::size_t at = 0; at < recording.size(); at += piece) {
    const MemoryOutcome outcome = conversion.Feed(bytes + at, std::min(piece, recording.size() - at));
    if (outcome != MemoryOutcome::kWorking) return outcome;
  }
  // skipped is read once every byte has been fed, before Finish.
  if (skipped) *skipped = conversion.skipped_bytes();
  return conversion.Finish();
}

TEST(MemoryConversion, DecodesBothRecordKindsToTheReferenceSamplesInPiecesOfAnySize) {
  const struct {
    std::uint8_t kind_byte;
    ReferenceDecoding decoding;
  } cases[] = {{0x40, kLongRecordsDecoding}, {0x81, kShortRecordsDecoding}};
  for (const auto& c : cases) {
    std::size_t records = 0;
    // A block and 100 bytes more that make no block.
    const std::string recording = PackWholeBlocks(c.kind_byte, c.decoding, &records) + std::string(100, '\x55');
    const std::string reference = ReadFile(VectorFile(c.decoding.wav));
    const std::size_t data_size = records * c.decoding.wav_bytes_per_record;
    std::uint8_t header[media::kWavHeaderSize];
    // The expected WAV is a fresh header for data_size, followed by that many sample bytes of the
    // reference taken past its own header; the reference may run longer.
    media::BuildWavHeader(static_cast<std::uint32_t>(data_size), header);
    const std::string expected = std::string(reinterpret_cast<char*>(header), sizeof header) +
                                 reference.substr(media::kWavHeaderSize, data_size);
    // Pieces of 1, 7, 512 and 513 bytes, and one of the whole recording, move where every piece
    // boundary falls, so the output must not depend on how the bytes are split.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{512}, std::size_t{513}, recording.size()}) {
      Outputs outputs;
      std::uint64_t skipped = 0;
      EXPECT_EQ(Convert(recording, piece, MemoryConversionSetup(), &outputs, &skipped), MemoryOutcome::kDone);
      EXPECT_TRUE(outputs.wav.bytes == expected) << c.decoding.bitstream << " in pieces of " << piece;
      // The 100 trailing bytes, too few for a block, are counted as skipped rather than decoded.
      EXPECT_EQ(skipped, 100u);
      EXPECT_TRUE(outputs.mp3.bytes.empty());
    }
  }
}

TEST(MemoryConversion, HandsTheOutputOverInPiecesOfBoundedSize) {
  // 260 blocks (an hour of speech has 3900) given in one piece.
  std::string recording(kRecordingHeaderSize + 260 * kRecordingBlockSize, '\x5A');
  recording[0] = '\x41';
  Outputs outputs;
  MemoryConversionSetup setup;
  setup.mp3_output = true;
  // The whole recording arrives in one Feed call, yet the outputs must still come out in bounded
  // writes.
  ASSERT_EQ(Convert(recording, recording.size(), setup, &outputs), MemoryOutcome::kDone);
  // At 23 * 640 = 14,720 WAV bytes per block, 260 blocks make 3,827,200 bytes after the header.
  EXPECT_EQ(outputs.wav.bytes.size(), 44u + 260 * 23 * 640);
  // The bound is 128 blocks' worth, 1,884,160 bytes plus header, so the WAV must arrive in at
  // least three writes.
  EXPECT_LE(outputs.wav.largest_write, 44u + 128 * 23 * 640);
  EXPECT_LE(outputs.mp3.largest_write, 128u * 23 * 640 / 2);  // 64 kbit/s at most
}

TEST(MemoryConversion, NamesWhatIsWrongWithBadInput) {
  const std::string block(kRecordingBlockSize, '\0');
  const struct {
    std::string recording;
    std::size_t given;  // bytes handed over of the recording's size
    MemoryOutcome outcome;
  } cases[] = {
      {"", 0, MemoryOutcome::kEmpty},
      {"\x50" + block + block, 1024, MemoryOutcome::kNotRecording},
      {"RIFF" + block + block, 1028, MemoryOutcome::kNotRecording},
      {"\x04" + block + block, 1025, MemoryOutcome::kWholeKind},
      {"\x03" + block, 513, MemoryOutcome::kWholeKind},
      {"\x40" + block, 513, MemoryOutcome::kTruncated},          // a header and no whole block
      {"\x80" + std::string(200, '\0'), 201, MemoryOutcome::kTruncated},  // the header cut short
      {"\x40" + block + block + block, 900, MemoryOutcome::kTruncated},   // ended before its size
  };
  for (const auto& c : cases) {
    Outputs outputs;
    MemoryConversion conversion(MemoryConversionSetup(), c.recording.size(), outputs.wav, outputs.mp3);
    // Only `given` bytes are fed, which may be fewer than the declared size. Finish runs only
    // while the conversion is still working, so outcomes decided during Feed and at the end are
    // both checked. For example, 900 of 1537 bytes leave Feed working and Finish reports
    // kTruncated.
    MemoryOutcome outcome = conversion.Feed(reinterpret_cast<const std::uint8_t*>(c.recording.data()), c.given);
    if (outcome == MemoryOutcome::kWorking) outcome = conversion.Finish();
    EXPECT_EQ(outcome, c.outcome) << c.recording.substr(0, 4);
  }
  // A recording whose WAV would pass 4 GiB (76 hours of 4.4 kbit/s speech)
  // is refused before anything is written.
  Outputs outputs;
  // Only the declared size and the first byte are known when kTooLong comes back. BuildWavHeader
  // takes a 32-bit data size.
  MemoryConversion conversion(MemoryConversionSetup(), kRecordingHeaderSize + 300000 * kRecordingBlockSize,
                              outputs.wav, outputs.mp3);
  const std::uint8_t kind_byte = 0x40;
  EXPECT_EQ(conversion.Feed(&kind_byte, 1), MemoryOutcome::kTooLong);
  EXPECT_TRUE(outputs.wav.bytes.empty());
}

TEST(RecordingTagFrames, TitleAndTheDateAsId3v23KeepsIt) {
  // The year, the day and month, and the hour and minute go into separate ID3v2.3 frames, with the
  // day written before the month.
  const std::vector<media::TagFrame> dated = RecordingTagFrames("A001", {2024, 3, 5, 6, 7});
  ASSERT_EQ(dated.size(), 4u);
  EXPECT_EQ(dated[0].id + "=" + dated[0].text, "TIT2=A001");
  EXPECT_EQ(dated[1].id + "=" + dated[1].text, "TYER=2024");
  EXPECT_EQ(dated[2].id + "=" + dated[2].text, "TDAT=0503");
  EXPECT_EQ(dated[3].id + "=" + dated[3].text, "TIME=0607");
  EXPECT_EQ(RecordingTagFrames("A001", {10000, 1, 1, 0, 0}).size(), 1u);  // no year a tag can hold
}

#ifdef PLOVER_PATH
TEST(MemoryConversion, WritesTheMp3ThatPloverWritesFromTheWav) {
  TestFolder folder;
  std::size_t records = 0;
  const std::string recording = PackWholeBlocks(0x40, kLongRecordsDecoding, &records);
  Outputs outputs;
  MemoryConversionSetup setup;
  setup.mp3_output = true;
  setup.mp3.bitrate_kbps = 32;
  // The tag frames match what the command line passes to the program at PLOVER_PATH, so both MP3s
  // should carry the same tag.
  setup.mp3.tag_frames = RecordingTagFrames("memo 录音", {2024, 3, 5, 6, 7});
  ASSERT_EQ(Convert(recording, 4096, setup, &outputs), MemoryOutcome::kDone);
  WriteFile(folder.Path("memo.wav"), outputs.wav.bytes);
  // The program path, title and file paths are quoted for the shell, and std::system must return 0
  // for the comparison to mean anything.
  const std::string command = std::string("\"") + PLOVER_PATH + "\" --quiet -b 32 --tt \"memo 录音\" --ty 2024 " +
                              "--tv TDAT=0503 --tv TIME=0607 \"" + folder.Path("memo.wav") + "\" \"" +
                              folder.Path("memo.mp3") + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The MP3 made in memory must equal the program's file byte for byte.
  EXPECT_TRUE(outputs.mp3.bytes == ReadFile(folder.Path("memo.mp3")));
  EXPECT_GT(outputs.mp3.bytes.size(), 1000u);
  EXPECT_EQ(outputs.mp3.rewrites, 1);  // the information frame
}
#endif

}  // namespace
