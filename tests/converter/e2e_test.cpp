// Conversions with the real child programs, which lie beside this test.

#include <gtest/gtest.h>

#include <filesystem>

#include "converter/conversion.h"
#include "converter/duration.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "recording_ui.h"
#include "tests/common/test_folder.h"
#include "tests/converter/vector_recording.h"

namespace {

using namespace converter;

// The canonical PCM WAV header size; the sample comparisons and durations below start after these
// bytes.
const std::size_t kWavHeader = 44;

class EndToEndTest : public ::testing::Test {
 protected:
  EndToEndTest() {
    // The temp folder path ends in a separator, so temp + "temp.wav" names a file inside it, where
    // the converter's intermediate files are looked for.
    temp = folder.MakeFolder("temp") + platform::PathSeparator();
#ifdef _WIN32
    // The recordings folder name mixes non-ASCII text with quotes and shell-special characters, so
    // every path handed to a child program must survive quoting; Windows gets single quotes and &
    // because it forbids " in file names.
    recordings = folder.MakeFolder("录音 'x' & y");
#else
    recordings = folder.MakeFolder("录音 \"x\" $y");
#endif
    setup.program_folder = platform::ProgramFolder();
    setup.child_folder = platform::ProgramFolder();
    setup.temp_folder = temp;
    texts = ConverterTexts();
  }
  std::string InRecordings(const std::string& name) { return recordings + platform::PathSeparator() + name; }
  bool Convert(const std::string& recording) {
    // A fresh Converter is made for each call, with child output discarded. The decoder check runs
    // first and short-circuits, so a missing decoder program fails the call without trying the
    // recording. output is copied whether or not conversion succeeded, so failure tests can
    // inspect it.
    Converter converter(setup, texts, ui, platform::SystemProcessLauncher(platform::ChildOutput::kDiscard));
    bool converted =
        converter.CheckDecoderPrograms() && converter.ConvertRecording(recording) == ConversionOutcome::kConverted;
    output = converter.output();
    return converted;
  }

  TestFolder folder;
  std::string temp, recordings;
  ConverterSetup setup;
  ConverterTexts texts;
  RecordingUi ui;
  ConversionOutput output;
};

TEST_F(EndToEndTest, DecodesBothRecordKindsToTheReferenceSamples) {
  const struct {
    std::uint8_t kind_byte;
    ReferenceDecoding decoding;
  } cases[] = {{0x41, kLongRecordsDecoding}, {0x80, kShortRecordsDecoding}};
  // Both cases write the same recording name, so the second case overwrites the first one's
  // recording and WAV.
  for (const auto& c : cases) {
    std::size_t records = 0;
    std::string recording = InRecordings("A001 录音.ACT");
    WriteFile(recording, PackWholeBlocks(c.kind_byte, c.decoding, &records));
    ASSERT_TRUE(Convert(recording)) << c.decoding.bitstream;
    std::string wav = ReadFile(InRecordings("A001 录音.wav"));
    std::string reference = ReadFile(VectorFile(c.decoding.wav));
    // The WAV must hold exactly the header plus one record's worth of decoded bytes for each whole
    // record packed.
    ASSERT_EQ(wav.size(), kWavHeader + records * c.decoding.wav_bytes_per_record) << c.decoding.bitstream;
    // A decoding from the start equals the reference decoding's beginning.
    EXPECT_TRUE(wav.compare(kWavHeader, std::string::npos, reference, kWavHeader, wav.size() - kWavHeader) == 0)
        << c.decoding.bitstream;
    EXPECT_EQ(output.output_path, InRecordings("A001 录音.wav"));
    // The expected duration is 16000 sample bytes per second; for example, 32000 bytes after the
    // header give 2.0 seconds.
    EXPECT_DOUBLE_EQ(output.duration, static_cast<double>(wav.size() - kWavHeader) / 16000);
    // After a success, neither intermediate file is left in the temp folder.
    EXPECT_FALSE(platform::IsReadableFile(temp + "temp.sbs"));
    EXPECT_FALSE(platform::IsReadableFile(temp + "temp.wav"));
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(EndToEndTest, EncodesTheMp3WithPloverAndChecksItsDuration) {
  setup.mp3_output = true;
  std::size_t records = 0;
  std::string recording = InRecordings("talk.rec");
  WriteFile(recording, PackWholeBlocks(0x40, kLongRecordsDecoding, &records));
  ASSERT_TRUE(Convert(recording));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(output.output_path, InRecordings("talk.mp3"));
  // The WAV stays beside the MP3 and gives the length that the MP3 must come within 2 seconds of;
  // the time text must be the measured MP3 duration, formatted.
  double wav_seconds = MeasureDuration(InRecordings("talk.wav"));
  EXPECT_NEAR(MeasureDuration(output.output_path), wav_seconds, 2.0);
  EXPECT_EQ(output.time_text, FormatDuration(MeasureDuration(output.output_path)));
}

TEST_F(EndToEndTest, FailuresAreReportedAndLeaveNoOutput) {
  std::string recording = InRecordings("bad.rec");
  const struct {
    std::string content;
    std::string message;
  } cases[] = {
      {std::string(1, '\x05') + std::string(2000, '\0'), texts[ConverterText::kConvertErr]},  // merlin refuses it
      {std::string(1, '\x50') + std::string(2000, '\0'), texts[ConverterText::kBadFormatFile]},
      {std::string(), texts[ConverterText::kBadFormatFile]},
  };
  // ui is shared by all cases, so its messages are cleared first; each failure must show exactly
  // one message and leave no WAV.
  for (const auto& c : cases) {
    ui.messages.clear();
    WriteFile(recording, c.content);
    EXPECT_FALSE(Convert(recording));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_FALSE(platform::IsReadableFile(InRecordings("bad.wav")));
  }
}

TEST_F(EndToEndTest, ARecordingHeldWithoutSharingIsNotConverted) {
  std::string recording = InRecordings("held.rec");
  WriteFile(recording, std::string(1, '\x40') + std::string(3000, '\0'));
  // The handle stays open without sharing throughout Convert and is released only after it
  // returns.
  platform::ScopedFile held(platform::OpenFile(recording, "rb", platform::Share::kNone));
  ASSERT_NE(held.get(), nullptr);
  EXPECT_FALSE(Convert(recording));
  held.reset();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, recording + ": the file is in use by another program");
}

TEST_F(EndToEndTest, AnOutputThatCannotBeWrittenKeepsTheTemporaryWav) {
  std::string recording = InRecordings("blocked.rec");
  WriteFile(recording, std::string(1, '\x40') + std::string(3000, '\0'));
  // A folder at the output's path blocks writing it: the failure shows one message with no icon,
  // the decoded temp.wav stays in the temp folder, and no output path is reported.
  std::filesystem::create_directory(std::filesystem::u8path(InRecordings("blocked.wav")));
  EXPECT_FALSE(Convert(recording));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::kNone);
  EXPECT_TRUE(platform::IsReadableFile(temp + "temp.wav"));
  EXPECT_EQ(output.output_path, "");
}

}  // namespace
