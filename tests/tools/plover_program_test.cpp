// plover run as the converter runs it: a child process on real files, its
// MP3s checked by an independent decoder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/test_folder.h"
#include "tests/tools/wav_fixture.h"

namespace {

namespace fs = std::filesystem;

class PloverProgram : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    WriteFile(Path(name), std::string(bytes.begin(), bytes.end()));
  }

  std::string Read(const std::string& name) const { return ReadFile(Path(name)); }

  // Runs plover with `args`; returns its exit status and keeps its messages.
  int RunPlover(const std::string& args) {
    const std::string command =
        "'" PLOVER_PATH "' " + args + " >'" + Path("stdout") + "' 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    messages_ = Read("stderr");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The length in seconds of an MP3 as mpg123 decodes it, and the length of
  // one MP3 frame at its sample rate.
  void DecodedLength(const std::string& mp3, double* seconds, double* frame_seconds) {
    const std::string command = "'" MPG123_PATH "' -q -w '" + Path("decoded.wav") + "' '" +
                                Path(mp3) + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "mpg123 cannot decode " << mp3;
    const std::string wav = Read("decoded.wav");
    ASSERT_GE(wav.size(), 44u);
    auto le = [&wav](std::size_t at, int bytes) {
      std::uint32_t v = 0;
      for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(wav[at + i]);
      return v;
    };
    const std::uint32_t rate = le(24, 4);
    const std::uint32_t frame_bytes = le(32, 2);
    *seconds = static_cast<double>(wav.size() - 44) / frame_bytes / rate;
    *frame_seconds = (rate < 32000 ? 576.0 : 1152.0) / rate;
  }

  using Entries = std::vector<std::string>;
  Entries FolderEntries() const {
    Entries names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool HasTemporaryFiles() const {
    for (const std::string& name : FolderEntries()) {
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0 && name != "out.mp3.part") return true;
    }
    return false;
  }

  TestFolder folder_;
  std::string messages_;
};

// The encoded length must be the WAV's, within one MP3 frame: the converter
// rejects an MP3 whose length strays from the WAV's. (The exact length rides
// in an information frame, which needs frames of about 150 bytes or more: at
// 16000 Hz that is 64 kbit/s, at 8000 Hz the converter's 32 kbit/s.)
TEST_F(PloverProgram, EncodesWavFilesToMp3sOfTheSameLength) {
  if (std::string(MPG123_PATH).empty()) GTEST_SKIP() << "mpg123 is not installed";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> wav;
    double seconds;
    const char* options;
  };
  const std::string decoded = ReadFile(KIT_SOURCE_DIR "/tests/decoder/vectors/steady_voiced.wav");
  const std::vector<std::uint8_t> decoder_output(decoded.begin(), decoded.end());
  WavFixture stereo;
  stereo.channels = 2;
  stereo.sample_rate = 44100;
  stereo.samples = TestSignal(3 * 44100, 2);
  stereo.data_size_field = 0;  // left so by an interrupted recorder
  WavFixture speech_rate;
  speech_rate.sample_rate = 16000;
  speech_rate.samples = TestSignal(16000 * 5 / 2, 1);
  speech_rate.chunk_before_fmt = "INFOISFT";

  const Case cases[] = {
      {"the decoder's 8000 Hz output", decoder_output, 40.0, "-b 32"},
      {"stereo 44100 Hz, data size zero", MakeWav(stereo), 3.0, "-V 2 -h --quiet"},
      {"mono 16000 Hz with a list chunk", MakeWav(speech_rate), 2.5, "-b64"},
  };
  for (const Case& c : cases) {
    Write("in.wav", c.wav);
    ASSERT_EQ(RunPlover(std::string(c.options) + " '" + Path("in.wav") + "' '" + Path("out.mp3") + "'"), 0)
        << c.name << ": " << messages_;
    double seconds = 0, frame_seconds = 0;
    DecodedLength("out.mp3", &seconds, &frame_seconds);
    EXPECT_NEAR(seconds, c.seconds, frame_seconds) << c.name;
    EXPECT_FALSE(HasTemporaryFiles()) << c.name;
  }
}

// The tag options give a tag that an independent reader understands: the
// title (also outside Latin-1), and the year, day and time as one date. The
// audio still decodes to its full length after the tag.
TEST_F(PloverProgram, TagsAreReadByAnIndependentReader) {
  if (std::string(MEDIAINFO_PATH).empty() || std::string(MPG123_PATH).empty()) {
    GTEST_SKIP() << "mediainfo or mpg123 is not installed";
  }
  WavFixture good;
  good.samples = TestSignal(16000, 1);
  Write("good.wav", MakeWav(good));
  struct Case {
    const char* title;
    const char* date_options;
    const char* date;  // as mediainfo shows it
  };
  const Case cases[] = {
      {"A001", "--ty 2026 --tv TDAT=1712 --tv TIME=0135", "2026-12-17 01:35"},
      {"\xE5\xBD\x95\xE9\x9F\xB3 caf\xC3\xA9", "--ty 1999", "1999"},
      {"caf\xC3\xA9 \xC3\xBF", "--ty=2001", "2001"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(RunPlover(std::string("-b 32 --quiet --tt '") + c.title + "' " + c.date_options + " '" +
                        Path("good.wav") + "' '" + Path("out.mp3") + "'"),
              0)
        << messages_;
    const std::string command = "'" MEDIAINFO_PATH "' --Inform='General;%Title%|%Recorded_Date%' '" +
                                Path("out.mp3") + "' >'" + Path("info") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Read("info"), std::string(c.title) + "|" + c.date + "\n");
    double seconds = 0, frame_seconds = 0;
    DecodedLength("out.mp3", &seconds, &frame_seconds);
    EXPECT_NEAR(seconds, 2.0, 0.001) << c.title;
  }
}

// A failed run says why in one line, exits non-zero, and leaves the output
// name as it found it: absent, or holding the old file.
TEST_F(PloverProgram, FailsCleanlyOnBadInputOrOutput) {
  WavFixture float_wav;
  float_wav.format_tag = 3;
  float_wav.bits = 32;
  float_wav.samples = TestSignal(100, 2);
  Write("float.wav", MakeWav(float_wav));
  Write("text.wav", std::vector<std::uint8_t>(100, 'x'));
  WavFixture good;
  good.samples = TestSignal(8000, 1);
  Write("good.wav", MakeWav(good));
  // Half of the data its header announces, and a header without samples.
  std::vector<std::uint8_t> cut = MakeWav(good);
  cut.resize(cut.size() - 8000);
  Write("cut.wav", cut);
  WavFixture empty;
  Write("empty.wav", MakeWav(empty));

  struct Case {
    const char* name;
    std::string input;
    std::string output;
    bool old_output;  // an earlier MP3 of that name exists
    const char* message;
  };
  const Case cases[] = {
      {"missing input", "none.wav", "out.mp3", false, "none.wav: cannot open"},
      {"not a WAV", "text.wav", "out.mp3", true, "text.wav: not a WAV file"},
      {"float samples", "float.wav", "out.mp3", false, "float.wav: not PCM"},
      {"output folder missing", "good.wav", "nowhere/out.mp3", false, "out.mp3: cannot create"},
      {"output is a folder", "good.wav", "folder.mp3", false, "folder.mp3: cannot create"},
      {"input is a folder", "folder.mp3", "out.mp3", false, "folder.mp3: cannot "},
      {"output is the input", "good.wav", "./good.wav", false, "is the input file itself"},
      {"cut short", "cut.wav", "out.mp3", true, "cut.wav: cut short: 8000 of the 16000 data bytes"},
      {"no samples", "empty.wav", "out.mp3", false, "empty.wav: holds no samples"},
  };
  fs::create_directories(Path("folder.mp3"));
  for (const Case& c : cases) {
    fs::remove(Path("out.mp3"));
    if (c.old_output) Write("out.mp3", {'o', 'l', 'd'});
    EXPECT_NE(RunPlover("'" + Path(c.input) + "' '" + Path(c.output) + "'"), 0) << c.name;
    EXPECT_NE(messages_.find(c.message), std::string::npos) << c.name << ": " << messages_;
    EXPECT_EQ(messages_.find("plover: "), 0u) << c.name << ": " << messages_;
    EXPECT_EQ(messages_.find('\n'), messages_.size() - 1) << c.name << ": " << messages_;
    if (c.old_output) {
      EXPECT_EQ(Read("out.mp3"), "old") << c.name;
    } else if (c.output == "./" + c.input) {
      EXPECT_EQ(Read(c.input).substr(0, 4), "RIFF") << c.name;
    } else {
      EXPECT_FALSE(fs::is_regular_file(Path(c.output))) << c.name;
    }
    EXPECT_FALSE(HasTemporaryFiles()) << c.name;
  }
  EXPECT_NE(RunPlover("-b 32 '" + Path("good.wav") + "'"), 0);
  EXPECT_NE(messages_.find("Usage:"), std::string::npos) << messages_;
  // A bit rate the input's rate cannot carry is not quietly lowered.
  EXPECT_NE(RunPlover("-b 96 '" + Path("good.wav") + "' '" + Path("out.mp3") + "'"), 0);
  EXPECT_NE(messages_.find("-b 96: 8000 Hz input takes a bit rate of 8, 16, 24, 32, 40, 48, 56 or 64 kbit/s"),
            std::string::npos)
      << messages_;
  EXPECT_FALSE(HasTemporaryFiles());
}

// A device or FIFO named as the output is written in place, never replaced
// by a regular file; a full device fails with its reason. A user's own
// "OUT.part" is not ours to take.
TEST_F(PloverProgram, DevicesAndFifosAreWrittenInPlace) {
  WavFixture good;
  good.samples = TestSignal(8000, 1);
  Write("good.wav", MakeWav(good));
  Write("out.mp3.part", {'m', 'i', 'n', 'e'});

  ASSERT_EQ(mkfifo(Path("fifo.mp3").c_str(), 0600), 0);
  const std::string through_fifo = "cat '" + Path("fifo.mp3") + "' > '" + Path("from-fifo") + "' & '" PLOVER_PATH
                                   "' --quiet '" + Path("good.wav") + "' '" + Path("fifo.mp3") + "'; status=$?; wait; exit $status";
  EXPECT_EQ(std::system(through_fifo.c_str()), 0);
  EXPECT_GT(Read("from-fifo").size(), 1000u);
  struct stat info;
  ASSERT_EQ(stat(Path("fifo.mp3").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(RunPlover("--quiet '" + Path("good.wav") + "' '" + Path("out.mp3") + "'"), 0) << messages_;
  EXPECT_EQ(Read("out.mp3.part"), "mine");
  EXPECT_FALSE(HasTemporaryFiles());

  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root";
  // Our own nodes of the null and full devices, in the test's folder.
  ASSERT_EQ(mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  EXPECT_EQ(RunPlover("--quiet '" + Path("good.wav") + "' '" + Path("null") + "'"), 0) << messages_;
  EXPECT_NE(RunPlover("--quiet '" + Path("good.wav") + "' '" + Path("full") + "'"), 0);
  EXPECT_NE(messages_.find("No space left on device"), std::string::npos) << messages_;
  for (const char* node : {"null", "full"}) {
    ASSERT_EQ(stat(Path(node).c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << node;
  }
  EXPECT_FALSE(HasTemporaryFiles());
}

// Names after "--" are files, even with a leading dash.
TEST_F(PloverProgram, NamesAfterTwoDashesAreFiles) {
  WavFixture good;
  good.samples = TestSignal(8000, 1);
  Write("-in.wav", MakeWav(good));
  const std::string command = "cd '" + folder_.path() + "' && '" PLOVER_PATH "' --quiet -- -in.wav -out.mp3 2>'" +
                              Path("stderr") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << Read("stderr");
  EXPECT_TRUE(fs::is_regular_file(Path("-out.mp3")));
}

}  // namespace
