// The kestrel program around the codec: arguments, texts, statuses, header.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif
#include <fstream>
#include <string>
#include <vector>

#include "platform/system_info.h"
#include "tests/common/test_folder.h"
#include "tools/decoder_program/decoder_program.h"

namespace decoder {
namespace {

namespace fs = std::filesystem;

// kBanner repeats the first text in its title line; the second text fills the boxed line checked
// in NormalRunTexts.
const ProgramTexts kTexts = {"G.729a 4.4 kbit/s SPEECH DECODER", "       A 4.4kbit/s Speech Decompression Algorithm      "};

const char kBanner[] =
    "\n*************   G.729a 4.4 kbit/s SPEECH DECODER  ************\n\n"
    "------------------- Fixed point C simulation ----------------\n\n"
    "-----------------          Version 1.1        ---------------\n\n";

// Exit status of one run, and everything it printed.
struct Outcome {
  int status;
  std::string out;
};

class DecoderProgram : public testing::Test {
 protected:
  std::string Path(const char* name) { return folder.Path(name); }

  // Writes an input of size bytes, all 0x5a, to in.sbs, replacing any earlier one, so the record
  // count follows from the size alone.
  std::string Input(size_t size) {
    std::string path = Path("in.sbs");
    WriteFile(path, std::string(size, '\x5a'));
    return path;
  }

  // Runs the decoder in-process as if it were started as kestrel with args, capturing standard
  // output. Each \r\n becomes \n so the expected texts read alike on every platform. A lone \r,
  // such as the one after each frame count, is kept.
  Outcome Decode(std::vector<std::string> args) {
    args.insert(args.begin(), "kestrel");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    int status = RunDecoderProgram(kSbsFormat, kTexts, static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    for (size_t p; (p = out.find("\r\n")) != std::string::npos;) out.erase(p, 1);
    return {status, out};
  }

  // Reads the little-endian 32-bit field at offset, as the RIFF header stores it.
  static uint32_t Field(const std::string& wav, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(wav[offset + i]);
    return v;
  }

  TestFolder folder;
  // The folder as a path built from UTF-8, so names outside the local code page survive.
  const fs::path dir = fs::u8path(folder.path());
};

// Inputs are decoded in whole 22-byte records of 640 output bytes each, and a shorter tail is
// dropped. 21 bytes give no data, 33 give one record, and 506 give 23 records, or 14720 bytes. The
// RIFF size at offset 4 is the data size plus 36; the data size itself sits at offset 40.
TEST_F(DecoderProgram, HeaderAnnouncesWholeRecordsOnly) {
  struct Case { size_t input, data; };
  for (Case c : {Case{0, 0}, Case{21, 0}, Case{22, 640}, Case{33, 640}, Case{506, 14720}}) {
    std::string out = Path("out.wav");
    Outcome run = Decode({Input(c.input), out});
    EXPECT_EQ(run.status, 0) << c.input;
    std::string wav = ReadFile(out);
    ASSERT_EQ(wav.size(), 44 + c.data) << c.input;
    EXPECT_EQ(Field(wav, 4), c.data + 36) << c.input;
    EXPECT_EQ(Field(wav, 40), c.data) << c.input;
  }
}

TEST_F(DecoderProgram, HeaderBytes) {
  std::string out = Path("out.wav");
  ASSERT_EQ(Decode({Input(0), out}).status, 0);
  // A 44-byte PCM header for mono 16-bit samples: rate 0x1F40 = 8000 Hz, byte rate 0x3E80 = 16000,
  // block align 2, and both sizes zero for an empty input.
  const unsigned char expected[44] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                      16,  0,   0,   0,   1,  0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0,
                                      2,   0,   16,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
  EXPECT_EQ(ReadFile(out), std::string(reinterpret_cast<const char*>(expected), 44));
}

TEST_F(DecoderProgram, WrongArgumentCountPrintsUsage) {
  const std::string usage = std::string(kBanner) +
                            "Usage :kestrel bitstream_file  outputspeech_file\n\n"
                            "Format for outputspeech_file:\n"
                            "  Synthesis is written to a binary file of 16 bits data.\n";
  // One argument or three, instead of the two file names, give the usage text and status 1.
  for (auto args : {std::vector<std::string>{"a"}, std::vector<std::string>{"a", "b", "c"}}) {
    Outcome run = Decode(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, usage);
  }
}

TEST_F(DecoderProgram, NormalRunTexts) {
  // 44 bytes are two 22-byte records.
  std::string in = Input(44), out = Path("out.wav");
  Outcome run = Decode({in, out});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(kBanner) +
                         "*********************************************************\n"
                         "*                                                       *\n"
                         "*       A 4.4kbit/s Speech Decompression Algorithm      *\n"
                         "*                      Versoin 1.0                      *\n"
                         "*                                                       *\n"
                         "*********************************************************\n"
                         "Input file         :  " + in + "\n"
                         "Output file        :  " + out + "\n\n"
                         "Frame =2\rFrame =4\r");
}

// The reason is the system's own, in its words.
TEST_F(DecoderProgram, FilesThatCannotBeOpenedFailWithStatusOne) {
#ifdef _WIN32
  // Windows reports a missing file and a missing folder with different system codes; POSIX reports
  // ENOENT for both.
  const uint32_t kFileNotFound = 2, kPathNotFound = 3;
#else
  const uint32_t kFileNotFound = ENOENT, kPathNotFound = ENOENT;
#endif
  std::string missing = Path("missing.sbs"), out = Path("out.wav");
  Outcome run = Decode({missing, out});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(kBanner) + "kestrel - Error opening file  " + missing + " !! (" +
                         platform::ErrorMessageText(kFileNotFound) + ")\n");
  // When the input fails to open, the run creates no output.
  EXPECT_FALSE(fs::exists(out));

  std::string unwritable = Path("no-such-folder/out.wav");
  run = Decode({Input(22), unwritable});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(kBanner) + "kestrel - Error opening file  " + unwritable + " !! (" +
                         platform::ErrorMessageText(kPathNotFound) + ")\n");

  // A folder is not an input.
  EXPECT_EQ(Decode({dir.string(), out}).status, 1);
  // Nor does it create the output when the input is a folder.
  EXPECT_FALSE(fs::exists(out));
}

// A decoding onto its own input is refused before anything is written.
TEST_F(DecoderProgram, OutputThatIsTheInputIsRefused) {
  std::string in = Input(22 * 3);
  const std::string before = ReadFile(in);
  // The second spelling goes through ".", so the refusal has to compare the files themselves, not
  // the path strings.
  for (const std::string& out : {in, (dir / "." / "in.sbs").string()}) {
    Outcome run = Decode({in, out});
    EXPECT_EQ(run.status, 1) << out;
    EXPECT_NE(run.out.find("is the input file"), std::string::npos) << run.out;
    // The input keeps its bytes, so it was neither truncated nor written.
    EXPECT_EQ(ReadFile(in), before) << out;
  }
}

// A failed write says why and leaves no WAV whose header announces more than
// it holds: an older output stays as it was.
TEST_F(DecoderProgram, AFailedWriteKeepsTheOlderOutput) {
  std::string out = Path("out.wav");
  WriteFile(out, "older");
  // An existing output is replaced by a complete one: ten records give 44 + 6400 bytes.
  EXPECT_EQ(Decode({Input(22 * 10), out}).status, 0);
  EXPECT_EQ(ReadFile(out).size(), 44u + 10 * 640);
  // The folder holds only in.sbs and out.wav.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // no temporary file left

#ifndef _WIN32
  // mknod needs root, so the failing-device check runs only then.
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root";
  // Our own node of the full device, in the test's folder.
  std::string full = Path("full");
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  // A failure is reported both for a single record and for a hundred, whatever the run managed to
  // write before it.
  for (size_t records : {1, 100}) {
    Outcome run = Decode({Input(22 * records), full});
    EXPECT_EQ(run.status, 1) << records;
    EXPECT_NE(run.out.find("Error writing file  " + full + ": No space left on device"), std::string::npos) << run.out;
  }
  struct stat info;
  ASSERT_EQ(stat(full.c_str(), &info), 0);
  // The node is still a character device, so the failed run did not replace the output path with a
  // regular file.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
#endif
}

}  // namespace
}  // namespace decoder
