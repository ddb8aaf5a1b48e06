/*
 * Drives converter::Converter end to end against a fake launcher. Each test writes a recording
 * into a folder whose name has non-ASCII text and quotes, calls ConvertRecording, and then checks
 * three things: the commands the decoders and the plover encoder received, the files left in the
 * temporary, recording and output folders, and the messages, stages, reasons and player files that
 * RecordingUi recorded. The fixture's behaviours play the child programs, writing WAV and MP3
 * files of chosen lengths. A test can replace one behaviour by its index to script a failure,
 * silence or short output.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "converter/conversion.h"
#include "converter/duration.h"
#include "media/wav_header.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "recording_ui.h"
#include "tests/common/fake_launcher.h"
#include "tests/common/test_folder.h"

namespace {

using namespace converter;
using Args = std::vector<std::string>;

// Builds a recording: a 512-byte header whose first byte selects the kind, followed by `blocks`
// whole 512-byte blocks of filler, so Recording(0x40, 3) is 2048 bytes.
std::string Recording(unsigned char kind_byte, int blocks) {
  std::string data(512, '\0');
  data[0] = static_cast<char>(kind_byte);
  return data + std::string(static_cast<std::size_t>(blocks) * 512, '\x21');
}

// A WAV file of the decoders' format lasting `seconds`.
std::string WavOf(double seconds) {
  // The data size is truncated to whole bytes, so the file holds seconds times kWavBytesPerSecond
  // data bytes behind a header built for exactly that size.
  const std::size_t data_size = static_cast<std::size_t>(seconds * media::kWavBytesPerSecond);
  std::uint8_t header[media::kWavHeaderSize];
  media::BuildWavHeader(static_cast<std::uint32_t>(data_size), header);
  return std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(data_size, '\0');
}

// MPEG 2.5 Layer III frames at 32 kbit/s: 72 ms each.
std::string Mp3Of(double seconds) {
  std::string frame = {'\xFF', '\xE3', '\x48', '\x00'};
  frame.resize(288, '\0');
  std::string data;
  // The frame count rounds seconds / 0.072 to the nearest whole number: 7.2 s gives exactly 100
  // frames, while 6.8 s gives 94.44 + 0.5, truncated to 94 frames, or 6.768 s.
  for (int i = 0; i < static_cast<int>(seconds / 0.072 + 0.5); ++i) data += frame;
  return data;
}

// Wraps a path the way the fake launcher's single command line is expected to show it.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class ConversionTest : public ::testing::Test {
 protected:
  // Makes three folders and dummy decoder program files, then pairs each program name with a
  // behaviour. The order of that vector fixes the indices the tests later replace: 0 kestrel, 1
  // osprey, 2 merlin, 3 plover.
  ConversionTest() {
    programs = folder.MakeFolder("programs");
    // temp ends with a separator, so the tests build temporary paths as temp + name.
    temp = folder.MakeFolder("temp") + platform::PathSeparator();
#ifdef _WIN32
    // Windows forbids double quotes in file names, so its build uses single quotes instead; both
    // names carry non-ASCII text and a space to exercise path encoding and command-line quoting.
    recordings = folder.MakeFolder("录音 'folder'");
#else
    recordings = folder.MakeFolder("录音 \"folder\"");
#endif
    // Only the three decoders get program files; CheckDecoderPrograms still passes with plover's
    // file absent.
    for (const char* name : {"osprey", "kestrel", "merlin"}) WriteFile(ProgramIn(name), "program");
    texts = ConverterTexts();
    setup.program_folder = programs;
    setup.child_folder = programs;
    setup.temp_folder = temp;
    // Decoders write a 2-second WAV; plover an MP3 as long as its input.
    launcher.behaviours = {
        {"kestrel", [this](const Args& a) { return Decode(a, 2.0); }},
        {"osprey", [this](const Args& a) { return Decode(a, 2.0); }},
        {"merlin", [this](const Args& a) { return Decode(a, 2.0); }},
        {"plover", [this](const Args& a) { return Encode(a, 0); }},
    };
  }
  std::string ProgramIn(const std::string& name) {
    return programs + platform::PathSeparator() + platform::ProgramFileName(name);
  }

  // Keeps a copy of the decoder's input (argument 1) so tests can check its size, writes a WAV of
  // `seconds` at argument 2, and returns 0 to report success.
  std::uint32_t Decode(const Args& arguments, double seconds) {
    decoder_inputs.push_back(ReadFile(arguments.at(1)));
    WriteFile(arguments.at(2), WavOf(seconds));
    return 0;
  }
  // Checks the bit-rate flag, then writes an MP3 at the last argument that is `shorter_by` seconds
  // shorter than the WAV named by the argument before it, as MeasureDuration reads it; this is how
  // tests push the MP3 past the converter's length check.
  std::uint32_t Encode(const Args& arguments, double shorter_by) {
    EXPECT_EQ(arguments.at(1), "-b");
    EXPECT_EQ(arguments.at(2), std::to_string(setup.mp3_bitrate_kbps));
    const std::string& input = arguments.at(arguments.size() - 2);
    WriteFile(arguments.back(), Mp3Of(MeasureDuration(input) - shorter_by));
    return 0;
  }
  // Beside gives the path an output takes next to the recording: the recording's folder plus the
  // given name.
  std::string RecordingPath(const std::string& name) { return recordings + platform::PathSeparator() + name; }
  std::string Beside(const std::string& name) { return RecordingPath(name); }

  // Each call makes a fresh converter over the fixture's current setup, texts, UI and launcher;
  // tests change setup before calling it.
  Converter MakeConverter() { return Converter(setup, texts, ui, launcher); }
  // Collects only the message texts, dropping the icons, so whole lists can be compared.
  std::vector<std::string> Texts() {
    std::vector<std::string> result;
    for (const auto& message : ui.messages) result.push_back(message.text);
    return result;
  }

  TestFolder folder;
  std::string programs, temp, recordings;
  ConverterTexts texts;
  ConverterSetup setup;
  RecordingUi ui;
  FakeLauncher launcher;
  std::vector<std::string> decoder_inputs;
};

}  // namespace

namespace {

TEST_F(ConversionTest, LongRecordsRunKestrelOnTheTemporaryFilesAndTheWavGoesBeside) {
  std::string recording = RecordingPath("A001.ACT");
  WriteFile(recording, Recording(0x40, 3));
  Converter converter = MakeConverter();
  ASSERT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kConverted);

  std::string kestrel = ProgramIn("kestrel");
  ASSERT_EQ(launcher.commands.size(), 1u);
  // A kind 0x40 recording goes to kestrel, which reads temp.sbs and writes temp.wav, both inside
  // the temporary folder.
  EXPECT_EQ(launcher.commands[0], (Args{kestrel, temp + "temp.sbs", temp + "temp.wav"}));
  // On Windows' single command line every path stands in double quotes.
  EXPECT_EQ(launcher.lines[0], Quoted(kestrel) + " " + Quoted(temp + "temp.sbs") + " " + Quoted(temp + "temp.wav"));
  // The decoder's input is expected to hold 506 bytes per 512-byte block: 3 blocks give 1518
  // bytes.
  EXPECT_EQ(decoder_inputs.at(0).size(), 3u * 506);
  EXPECT_EQ(ReadFile(Beside("A001.wav")), WavOf(2.0));
  // Both temporary files are gone after a successful conversion.
  EXPECT_FALSE(platform::IsReadableFile(temp + "temp.sbs"));
  EXPECT_FALSE(platform::IsReadableFile(temp + "temp.wav"));
  EXPECT_EQ(converter.output().output_path, Beside("A001.wav"));
  EXPECT_EQ(converter.output().time_text, "0:00:02");
  // The player is first given an empty name and then the new WAV.
  EXPECT_EQ(ui.player_files, (Args{"", Beside("A001.wav")}));
  // A kestrel kind reports two stages to the UI, in this order.
  EXPECT_EQ(ui.stages, (Args{texts[ConverterText::kActToBin], texts[ConverterText::kBinToPcm]}));
  EXPECT_TRUE(ui.messages.empty());

  // Converting again replaces the outputs without asking.
  WriteFile(Beside("A001.wav"), "older");
  ASSERT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kConverted);
  EXPECT_EQ(ReadFile(Beside("A001.wav")), WavOf(2.0));
}

TEST_F(ConversionTest, WithoutATemporaryFolderEachConverterKeepsItsOwnAndRemovesIt) {
  // With an empty temp_folder, each converter creates its own scratch folder under the platform's
  // temporary folder.
  setup.temp_folder.clear();
  WriteFile(RecordingPath("A001.rec"), Recording(0x41, 2));
  // A child that fails leaves its files behind in the folder.
  launcher.behaviours[0].second = [this](const Args& a) { return Decode(a, 2.0) + 1; };
  std::string scratch[2];
  for (std::string& folder : scratch) {
    Converter converter = MakeConverter();
    EXPECT_EQ(converter.ConvertRecording(RecordingPath("A001.rec")), ConversionOutcome::kFailed);
    // The scratch folder is recovered from the decoder's input path.
    folder = platform::FolderOf(launcher.commands.back().at(1));
    EXPECT_EQ(folder.compare(0, platform::TempFolder().size(), platform::TempFolder()), 0) << folder;
    EXPECT_TRUE(platform::IsReadableFile(folder + platform::PathSeparator() + "temp.wav"));
  }
  // Two converters never share a scratch folder.
  EXPECT_NE(scratch[0], scratch[1]);
  // Once each converter has gone out of scope, its folder no longer exists, even though the failed
  // run had left files in it.
  for (const std::string& folder : scratch) {
    platform::FileKind kind;
    ASSERT_TRUE(platform::GetFileKind(folder, &kind));
    EXPECT_EQ(kind, platform::FileKind::kMissing) << folder;
  }
}

TEST_F(ConversionTest, EachKindGoesToItsDecoder) {
  const struct {
    unsigned char kind_byte;
    const char* program;
    const char* input;  // empty: the recording itself
    const char* temp_wav;
  } cases[] = {{0x80, "osprey", "temp.sbs", "temp.wav"}, {0x81, "osprey", "temp.sbs", "temp.wav"},
               {0x41, "kestrel", "temp.sbs", "temp.wav"}, {0x05, "merlin", "", "tmp.wav"},
               {0x04, "merlin", "", "tmp.wav"},           {0x03, "merlin", "", "tmp.wav"}};
  // The name has two dots, and only the last extension is replaced, giving x.y.wav.
  std::string recording = RecordingPath("x.y.rec");
  for (const auto& c : cases) {
    // Cleared on every round because the checks below read commands.at(0).
    launcher.commands.clear();
    WriteFile(recording, Recording(c.kind_byte, 2));
    Converter converter = MakeConverter();
    ASSERT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kConverted) << c.program;
    Args arguments = launcher.commands.at(0);
    EXPECT_EQ(arguments.at(0), ProgramIn(c.program));
    // Merlin kinds read the recording itself and write tmp.wav; osprey and kestrel read temp.sbs
    // and write temp.wav.
    EXPECT_EQ(arguments.at(1), *c.input ? temp + c.input : recording);
    EXPECT_EQ(arguments.at(2), temp + c.temp_wav);
    EXPECT_EQ(converter.output().output_path, Beside("x.y.wav"));
    EXPECT_FALSE(platform::IsReadableFile(temp + c.temp_wav));
  }
}

TEST_F(ConversionTest, UnsupportedRecordingsAreReportedWithTheErrorIcon) {
  std::string recording = RecordingPath("bad.rec");
  // A first byte of 0x50 and an empty file are both refused before any program starts, each with a
  // single error-icon message.
  for (const std::string& content : {std::string("\x50 not a recording"), std::string()}) {
    ui.messages.clear();
    WriteFile(recording, content);
    EXPECT_EQ(MakeConverter().ConvertRecording(recording), ConversionOutcome::kFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unsupport Format");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::kError);
  }
  EXPECT_TRUE(launcher.commands.empty());
}

TEST_F(ConversionTest, DecoderFailuresLeaveTheTemporaryFilesAndNoOutput) {
  std::string recording = RecordingPath("A002.rcd");
  WriteFile(recording, Recording(0x40, 2));
  // For each exit code, the number of kConvertErr messages expected: code 262 fails the conversion
  // without showing one.
  const struct {
    std::uint32_t exit_code;
    std::size_t messages;
  } cases[] = {{1, 1}, {262, 0}, {0xFFFFFFFF, 1}};
  for (const auto& c : cases) {
    ui.messages.clear();
    ui.player_files.clear();
    // Captures c by reference, which holds because the behaviour only runs within the same
    // iteration.
    launcher.behaviours[0].second = [&](const Args& a) {
      // The failing decoder still writes a partial WAV, which must not reach the recording's
      // folder.
      WriteFile(a.at(2), "partial");
      return c.exit_code;
    };
    Converter converter = MakeConverter();
    EXPECT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kFailed) << c.exit_code;
    EXPECT_EQ(Texts(), Args(c.messages, texts[ConverterText::kConvertErr])) << c.exit_code;
    // A failed run leaves both temporary files in place and gives the player only the empty name.
    EXPECT_TRUE(platform::IsReadableFile(temp + "temp.sbs"));
    EXPECT_TRUE(platform::IsReadableFile(temp + "temp.wav"));
    EXPECT_FALSE(platform::IsReadableFile(Beside("A002.wav")));
    EXPECT_EQ(ui.player_files, Args{""});
  }
}

// A child whose test failed while it still runs is a failure, and is ended.
TEST_F(ConversionTest, AChildStillRunningWhenItsWaitEndsIsEnded) {
  std::string recording = RecordingPath("A003.rcd");
  WriteFile(recording, Recording(0x80, 1));
  // The first test fails while the child goes on running.
  launcher.script = {platform::Process::State::kFailed, platform::Process::State::kRunning};
  // Osprey's behaviour returns 0 without writing anything; the scripted process states decide the
  // outcome.
  launcher.behaviours[1].second = [](const Args&) { return 0u; };
  EXPECT_EQ(MakeConverter().ConvertRecording(recording), ConversionOutcome::kFailed);
  EXPECT_EQ(Texts(), Args{texts[ConverterText::kConvertErr]});
  // The child still running is terminated exactly once.
  EXPECT_EQ(launcher.terminated, 1);
}

TEST_F(ConversionTest, ADecoderThatCannotStartShowsTheSystemText) {
  std::string recording = RecordingPath("A004.act");
  for (unsigned char kind_byte : {0x40, 0x05}) {
    ui.messages.clear();
    WriteFile(recording, Recording(kind_byte, 1));
    // With no behaviours nothing can start, and both a kestrel kind and a merlin kind then report
    // the platform's text for error code 2.
    launcher.behaviours = {};
    EXPECT_EQ(MakeConverter().ConvertRecording(recording), ConversionOutcome::kFailed);
    EXPECT_EQ(Texts(), Args{platform::ErrorMessageText(2)});
  }
}

TEST_F(ConversionTest, MissingDecoderProgramsAreNamedOneAtATime) {
  Converter converter = MakeConverter();
  // All three decoder files exist, so the check passes and shows nothing.
  EXPECT_TRUE(converter.CheckDecoderPrograms());
  platform::RemoveFile(ProgramIn("kestrel"));
  platform::RemoveFile(ProgramIn("merlin"));
  // With kestrel and merlin both gone, only kestrel is named.
  EXPECT_FALSE(converter.CheckDecoderPrograms());
  platform::RemoveFile(ProgramIn("osprey"));
  // Once osprey is gone as well, osprey is named instead, so osprey is checked before kestrel and
  // each call names only the first missing program.
  EXPECT_FALSE(converter.CheckDecoderPrograms());
#ifdef _WIN32
  // On Windows the names are upper case and carry .exe.
  const char* first = "KESTREL.exe\n", *second = "OSPREY.exe\n";
#else
  const char* first = "kestrel\n", *second = "osprey\n";
#endif
  // The program's name comes first on its own line, then the text with %1 replaced by the programs
  // folder; the message has no icon.
  EXPECT_EQ(Texts(), (Args{first + std::string("Can't find above file,Please copy it to ") + programs + ".",
                           second + std::string("Can't find above file,Please copy it to ") + programs + "."}));
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::kNone);

  // A text without a placeholder gets the folder in front; others of the
  // ini file's % signs are left alone.
  texts[ConverterText::kNotFindExeFile] = "目录中没有找到上面的文件! 100%d";
  ui.messages.clear();
  MakeConverter().CheckDecoderPrograms();
  // Without %1, the folder comes directly after the name line and before the text, and the 100%d
  // is left as written.
  EXPECT_EQ(Texts(), Args{second + programs + "目录中没有找到上面的文件! 100%d"});
}

TEST_F(ConversionTest, Mp3DurationCheckAllowsTwoWholeSeconds) {
  setup.mp3_output = true;
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1));
  // Kestrel now writes a 10 s WAV for plover to encode.
  launcher.behaviours[0].second = [this](const Args& a) { return Decode(a, 10.0); };
  // With shorter_by 2.8, plover writes 100 frames (7.2 s, 2.8 s short) and the MP3 is kept; with
  // 3.2 it writes 94 frames (6.768 s, 3.232 s short) and the conversion ends as kMp3Missing.
  const struct {
    double shorter_by;
    bool kept;
  } cases[] = {{0, true}, {2.8, true}, {3.2, false}};
  for (const auto& c : cases) {
    ui.messages.clear();
    WriteFile(Beside("talk.wav"), "older");
    WriteFile(Beside("talk.mp3"), "older");
    // Behaviour 3 is plover; c is captured by reference, which holds because the behaviour is used
    // only within this iteration.
    launcher.behaviours[3].second = [&](const Args& a) { return Encode(a, c.shorter_by); };
    Converter converter = MakeConverter();
    ASSERT_EQ(converter.ConvertRecording(recording),
              c.kept ? ConversionOutcome::kConverted : ConversionOutcome::kMp3Missing);
    // A rejected MP3 leaves the older pair as it was.
    EXPECT_EQ(ReadFile(Beside("talk.mp3")) != "older", c.kept) << c.shorter_by;
    EXPECT_EQ(ReadFile(Beside("talk.wav")) != "older", c.kept) << c.shorter_by;
    // A rejected MP3 reports no output paths at all and shows kConvertErr.
    EXPECT_EQ(converter.output().output_path, c.kept ? Beside("talk.mp3") : "") << c.shorter_by;
    EXPECT_EQ(converter.output().mp3_path, c.kept ? Beside("talk.mp3") : "") << c.shorter_by;
    EXPECT_EQ(converter.output().wav_path, c.kept ? Beside("talk.wav") : "") << c.shorter_by;
    EXPECT_EQ(Texts(), c.kept ? Args{} : Args{texts[ConverterText::kConvertErr]}) << c.shorter_by;
    // Neither temporary file remains, whichever way the check went.
    EXPECT_FALSE(platform::IsReadableFile(temp + "temp.wav"));
    EXPECT_FALSE(platform::IsReadableFile(temp + "temp.mp3"));
  }
  // plover encodes into the temporary folder; the MP3 is copied beside the
  // recording once it has passed.
  Args plover = launcher.commands.back();
  // The default bit rate of 32 kbit/s appears as its own argument after -b.
  EXPECT_EQ(plover, (Args{ProgramIn("plover"), "-b", "32", temp + "temp.wav", temp + "temp.mp3"}));
  EXPECT_EQ(launcher.lines.back(),
            Quoted(ProgramIn("plover")) + " -b 32 " + Quoted(temp + "temp.wav") + " " + Quoted(temp + "temp.mp3"));
}

// The command line's outputs: in a folder of their own (made when missing),
// with the recording's modification time, the MP3 at the bit rate asked for
// and tagged with the recording's name and local date.
TEST_F(ConversionTest, DatedOutputsInAFolderOfTheirOwn) {
  setup.mp3_output = true;
  setup.dated_outputs = true;
  setup.mp3_bitrate_kbps = 48;
  // The out/FOLDER_A folder does not exist yet, so the conversion has to create it.
  setup.output_folder = folder.Path("out") + platform::PathSeparator() + "FOLDER_A";
  const std::string recording = RecordingPath("A001.rec");
  WriteFile(recording, Recording(0x40, 3));
  // A fixed modification time lets the outputs' times and the MP3's date tags be compared against
  // it.
  const platform::FileTime time{1700000000, 0};
  ASSERT_TRUE(platform::SetModificationTime(recording, time));
  Converter converter = MakeConverter();
  // Printing the count of reasons on failure shows whether the converter refused the recording.
  ASSERT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kConverted) << ui.reasons.size();
  const std::string base = setup.output_folder + platform::PathSeparator() + "A001";
  EXPECT_EQ(converter.output().wav_path, base + ".wav");
  EXPECT_EQ(converter.output().mp3_path, base + ".mp3");
  for (const std::string& output : {base + ".wav", base + ".mp3"}) {
    platform::FileTime kept{0, 0};
    ASSERT_TRUE(platform::GetModificationTime(output, &kept)) << output;
    // Only whole seconds are compared.
    EXPECT_EQ(kept.seconds, time.seconds) << output;
  }
  // When an output folder is set, nothing is written beside the recording.
  EXPECT_FALSE(platform::IsReadableFile(Beside("A001.wav")));
  platform::CalendarTime date;
  // The tags use the local calendar, so the expected strings are built through LocalCalendarTime
  // rather than written out fixed.
  ASSERT_TRUE(platform::LocalCalendarTime(time.seconds, &date));
  char year[8], day[16], minute[16];
  std::snprintf(year, sizeof year, "%04d", date.year);
  // TDAT holds the day then the month, and TIME holds the hour then the minute, two digits each.
  std::snprintf(day, sizeof day, "TDAT=%02d%02d", date.day, date.month);
  std::snprintf(minute, sizeof minute, "TIME=%02d%02d", date.hour, date.minute);
  // The title is the recording's base name, and the year, date and time tags sit between the bit
  // rate and the two temporary files.
  EXPECT_EQ(launcher.commands.back(),
            (Args{ProgramIn("plover"), "-b", "48", "--tt", "A001", "--ty", year, "--tv", day, "--tv", minute,
                  temp + "temp.wav", temp + "temp.mp3"}));
}

// Outputs are replaced only by whole new files: every failure leaves the older
// outputs as they were, and the terminal learns the child's own reason.
TEST_F(ConversionTest, FailuresKeepOlderOutputsAndTellTheChildsReason) {
  setup.mp3_output = true;
  setup.keep_child_messages = true;
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1));
  // says(line, code) builds a behaviour that writes a counter, a carriage return and `line` into
  // the launcher's output file, then exits with `code`.
  auto says = [this](const std::string& line, std::uint32_t code) {
    return [this, line, code](const Args&) {
      WriteFile(launcher.output_file, "Frame =2\r" + line + "\n");
      return code;
    };
  };
  const struct {
    const char* name;
    int failing;  // the behaviour replaced: 0 kestrel, 3 plover
    FakeLauncher::Behaviour behaviour;
    ConversionOutcome outcome;
    const char* reason;
  } cases[] = {
      {"decoder fails", 0, says("kestrel - Error writing file  x: No space left on device", 1),
       ConversionOutcome::kFailed,
       "kestrel: Error writing file  x: No space left on device"},
      {"decoder says nothing", 0, [](const Args&) { return 3u; }, ConversionOutcome::kFailed,
       "kestrel ended with status 3"},
      // Counters after its line, and a cut one at the end, are no reason.
      {"decoder counts on", 0,
       [this](const Args&) {
         WriteFile(launcher.output_file, "kestrel - Error reading file  x: Input/output error\nFrame =2\rFrame =4\rFra");
         return 1u;
       },
       ConversionOutcome::kFailed, "kestrel: Error reading file  x: Input/output error"},
      {"plover fails", 3, says("plover: out.mp3: cannot write: No space left on device", 1),
       ConversionOutcome::kMp3Missing,
       "no MP3 file was made: plover: out.mp3: cannot write: No space left on device"},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    ui.reasons.clear();
    WriteFile(Beside("talk.wav"), "older wav");
    WriteFile(Beside("talk.mp3"), "older mp3");
    // The replaced behaviour is put back after each case, so the next case runs the other program
    // normally.
    FakeLauncher::Behaviour kept = launcher.behaviours[c.failing].second;
    launcher.behaviours[c.failing].second = c.behaviour;
    Converter converter = MakeConverter();
    EXPECT_EQ(converter.ConvertRecording(recording), c.outcome) << c.name;
    launcher.behaviours[c.failing].second = kept;
    EXPECT_EQ(Texts(), Args{texts[ConverterText::kConvertErr]}) << c.name;
    // The expected reasons turn kestrel's " - " into ": ", describe a silent nonzero exit by its
    // status, and keep plover's line whole behind a prefix.
    EXPECT_EQ(ui.reasons, Args{c.reason}) << c.name;
    EXPECT_EQ(ReadFile(Beside("talk.mp3")), "older mp3") << c.name;
    // After any of these failures, no MP3 path is reported.
    EXPECT_EQ(converter.output().mp3_path, "") << c.name;
  }
}

// Refused before anything runs: what cannot be read, and a recording that
// one of its own outputs would overwrite.
TEST_F(ConversionTest, RecordingsThatCannotBeConvertedSafelyAreRefused) {
  // With only MP3 output, memo.mp3 would be overwritten by its own output, so it is refused and
  // left byte for byte unchanged.
  std::string memo = RecordingPath("memo.mp3");
  WriteFile(memo, Recording(0x40, 1));
  setup.wav_output = false;
  setup.mp3_output = true;
  EXPECT_EQ(MakeConverter().ConvertRecording(memo), ConversionOutcome::kFailed);
  ASSERT_EQ(ui.reasons.size(), 1u);
  EXPECT_NE(ui.reasons[0].find("is the recording itself"), std::string::npos) << ui.reasons[0];
  EXPECT_EQ(ReadFile(memo), Recording(0x40, 1));

  std::string held_path = RecordingPath("held.rec");
  WriteFile(held_path, Recording(0x40, 1));
  // The file is held open without sharing during the conversion; reset closes it again before the
  // next case.
  platform::ScopedFile held(platform::OpenFile(held_path, "rb", platform::Share::kNone));
  ASSERT_NE(held.get(), nullptr);
  EXPECT_EQ(MakeConverter().ConvertRecording(held_path), ConversionOutcome::kFailed);
  held.reset();
  ASSERT_EQ(ui.reasons.size(), 2u);
  EXPECT_EQ(ui.reasons[1], held_path + ": the file is in use by another program");
  // This reason is also the text of the message box.
  EXPECT_EQ(ui.messages.back().text, ui.reasons[1]);
#ifndef _WIN32
  // A FIFO would block the reader for ever.
  std::string fifo = RecordingPath("pipe.rec");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(MakeConverter().ConvertRecording(fifo), ConversionOutcome::kFailed);
  ASSERT_EQ(ui.reasons.size(), 3u);
  EXPECT_EQ(ui.reasons[2], fifo + ": not a regular file");
  // For the FIFO recording, the message box shows kBadFormatFile while the reason carries the
  // detail.
  EXPECT_EQ(ui.messages.back().text, texts[ConverterText::kBadFormatFile]);
  // A FIFO in an output's place would block the writer for ever.
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1));
  // A FIFO now sits at talk.wav, and wav_output is turned back on so that this path becomes an
  // output.
  ASSERT_EQ(mkfifo(Beside("talk.wav").c_str(), 0600), 0);
  setup.wav_output = true;
  EXPECT_EQ(MakeConverter().ConvertRecording(recording), ConversionOutcome::kFailed);
  ASSERT_EQ(ui.reasons.size(), 4u);
  EXPECT_EQ(ui.reasons[3], Beside("talk.wav") + ": not a regular file (a FIFO or a device); nothing is written to it");
#endif
  // None of the refusals started a program.
  EXPECT_TRUE(launcher.commands.empty());
}

// The WAV and the MP3 go into place together at the end: a stop in either
// stage leaves the older pair as it was, and no temporary file beside it.
TEST_F(ConversionTest, AStopEndsTheConversionSilentlyWithoutOutputs) {
  setup.mp3_output = true;
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1) + std::string(100, 'x'));
  for (bool older : {false, true}) {
    for (bool stop_in_plover : {false, true}) {
      if (older) WriteFile(Beside("talk.wav"), "older wav");
      if (older) WriteFile(Beside("talk.mp3"), "older mp3");
      ui.stop_requested = false;
      int waits = 0;
      // on_wait runs on each wait for a child: the stop is requested at the first wait (in
      // kestrel) or at the second (in plover).
      ui.on_wait = [&] { ui.stop_requested = ++waits == (stop_in_plover ? 2 : 1); };
      Converter converter = MakeConverter();
      // A stop shows no message and reports no output paths.
      EXPECT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kStopped);
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(converter.output().wav_path, "");
      EXPECT_EQ(converter.output().mp3_path, "");
      EXPECT_EQ(platform::IsReadableFile(Beside("talk.wav")), older) << stop_in_plover;
      EXPECT_EQ(platform::IsReadableFile(Beside("talk.mp3")), older) << stop_in_plover;
      if (older) {
        EXPECT_EQ(ReadFile(Beside("talk.wav")), "older wav") << stop_in_plover;
        EXPECT_EQ(ReadFile(Beside("talk.mp3")), "older mp3") << stop_in_plover;
      }
      EXPECT_FALSE(platform::IsReadableFile(temp + "temp.mp3"));
      // The recordings folder holds only the recording, plus the older pair when there was one, so
      // no temporary file was left beside it.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::u8path(recordings)),
                              std::filesystem::directory_iterator()),
                older ? 3 : 1);
    }
  }
}

// Refused before any work, older outputs kept: a recording whose blocks hold
// no audio, and one whose WAV would pass the 32-bit sizes of a WAV file.
TEST_F(ConversionTest, RecordingsWithoutAudioOrTooLongForAWavAreRefused) {
  const std::string kNoAudio = "holds no audio: no whole 512-byte block after its header; nothing is written";
  const std::string kTooLong = ", longer than a WAV file can hold (74:33:55, 4 GiB); it is not converted";
  // Case sizes: 100 bytes have no whole header, 512 bytes are a header alone, and 1023 bytes are
  // one byte short of a first block. The two long cases are a header plus enough blocks to take
  // each kind one second past 74:33:55, and the block count differs by kind.
  const struct {
    unsigned char kind_byte;
    std::uint64_t size;
    std::string problem;
  } cases[] = {
      {0x40, 100, kNoAudio},
      {0x80, 512, kNoAudio},
      {0x41, 1023, kNoAudio},
      {0x40, 512 + 291778ull * 512, "its WAV file would last 74:33:56" + kTooLong},
      {0x81, 512 + 526345ull * 512, "its WAV file would last 74:33:56" + kTooLong},
  };
  setup.mp3_output = true;
  const std::string recording = RecordingPath("M.rec");
  for (const auto& c : cases) {
    ui.reasons.clear();
    WriteFile(Beside("M.wav"), "older wav");
    WriteFile(Beside("M.mp3"), "older mp3");
    // The file is a single kind byte, which resize_file then grows to the case size with zeros.
    WriteFile(recording, std::string(1, static_cast<char>(c.kind_byte)));
    std::filesystem::resize_file(std::filesystem::u8path(recording), c.size);  // sparse
    EXPECT_EQ(MakeConverter().ConvertRecording(recording), ConversionOutcome::kFailed) << c.size;
    EXPECT_EQ(ui.reasons, Args{recording + ": " + c.problem}) << c.size;
    EXPECT_EQ(ReadFile(Beside("M.wav")), "older wav") << c.size;
    EXPECT_EQ(ReadFile(Beside("M.mp3")), "older mp3") << c.size;
  }
  // Every case is refused before any program is launched.
  EXPECT_TRUE(launcher.commands.empty());
}

TEST_F(ConversionTest, BytesAfterTheLastWholeBlockAreCounted) {
  std::string recording = RecordingPath("cut.rec");
  // Two whole blocks, then 300 bytes that make no further block.
  WriteFile(recording, Recording(0x40, 2) + std::string(300, 'x'));
  Converter converter = MakeConverter();
  ASSERT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kConverted);
  // Those 300 bytes are reported as skipped and never reach the decoder, which gets 2 × 506 bytes.
  EXPECT_EQ(converter.output().skipped_bytes, 300u);
  EXPECT_EQ(decoder_inputs.at(0).size(), 2u * 506);
}

// Without its MP3 the WAV does not go into place either: a new WAV beside an
// older MP3 would break the pair.
TEST_F(ConversionTest, MissingPloverIsSilentAndPlacesNothing) {
  setup.mp3_output = true;
  // Removes the last behaviour, plover's, so plover cannot start.
  launcher.behaviours.pop_back();
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1));
  Converter converter = MakeConverter();
  EXPECT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kMp3Missing);
  // Unlike a decoder that cannot start, a missing plover shows no message.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(converter.output().output_path, "");
  // The WAV is not placed either, and its temporary copy is removed.
  EXPECT_FALSE(platform::IsReadableFile(Beside("talk.wav")));
  EXPECT_FALSE(platform::IsReadableFile(temp + "temp.wav"));
}

TEST_F(ConversionTest, WithNoOutputsTheTimeIsZero) {
  // With WAV output off and MP3 output off by default there is no output at all, yet the result
  // still counts as converted.
  setup.wav_output = false;
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1));
  Converter converter = MakeConverter();
  EXPECT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kConverted);
  EXPECT_EQ(converter.output().time_text, "0:00:00");
  EXPECT_FALSE(platform::IsReadableFile(temp + "temp.wav"));
  EXPECT_FALSE(platform::IsReadableFile(Beside("talk.wav")));
}

TEST_F(ConversionTest, AnUnwritableOutputIsReportedAndTheTemporaryWavStays) {
  std::string recording = RecordingPath("talk.rec");
  WriteFile(recording, Recording(0x40, 1));
  // A folder at the output's path makes placing the WAV fail.
  std::filesystem::create_directory(std::filesystem::u8path(Beside("talk.wav")));  // where the output should go
  Converter converter = MakeConverter();
  EXPECT_EQ(converter.ConvertRecording(recording), ConversionOutcome::kFailed);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The failure message carries no icon, unlike the error icon shown for an unsupported format.
  EXPECT_EQ(ui.messages[0].icon, MessageIcon::kNone);
  EXPECT_EQ(converter.output().output_path, "");
  // The temporary WAV is kept after this failure.
  EXPECT_TRUE(platform::IsReadableFile(temp + "temp.wav"));
  platform::RemoveFolder(Beside("talk.wav"));
}

// Fractions of a second are dropped and the hours are not padded: 59.99 shows as 0:00:59, and
// 3725.5 = 3600 + 120 + 5 shows as 1:02:05.
TEST(FormatDuration, HoursMinutesSeconds) {
  EXPECT_EQ(FormatDuration(0), "0:00:00");
  EXPECT_EQ(FormatDuration(59.99), "0:00:59");
  EXPECT_EQ(FormatDuration(3725.5), "1:02:05");
  EXPECT_EQ(FormatDuration(36000), "10:00:00");
}

}  // namespace
