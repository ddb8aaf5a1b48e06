// plover's command line: the encoder settings, the tag and the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/mp3_settings.h"
#include "tools/plover/plover_options.h"

namespace {

using media::TagFrame;
using plover::Options;

// Puts "plover" in front as argv[0]. The vector is a copy, so the caller's list is left unchanged.
Options Read(std::vector<const char*> args) {
  args.insert(args.begin(), "plover");
  return plover::ReadOptions(static_cast<int>(args.size()), args.data());
}

struct OptionsCase {
  std::vector<const char*> args;
  bool ok;
  int bitrate;
  float vbr;
  bool high_quality;
  bool quiet;
  const char* error;  // a part of the message, when !ok
};

// Unset values read back as 0 for the bit rate and -1 for -V. The failing cases each expect their
// option's "needs" message: a missing, out-of-range or fractional value, and a -b at the very end.
TEST(PloverOptions, ParsesTheUsualEncoderOptions) {
  const OptionsCase cases[] = {
      {{"-b", "32", "in.wav", "out.mp3"}, true, 32, -1, false, false, ""},
      {{"in.wav", "-b32", "out.mp3"}, true, 32, -1, false, false, ""},
      {{"-V", "2", "-h", "--quiet", "in.wav", "out.mp3"}, true, 0, 2, true, true, ""},
      {{"-V4.5", "-b", "64", "in.wav", "out.mp3"}, true, 64, 4.5f, false, false, ""},
      {{"in.wav", "out.mp3"}, true, 0, -1, false, false, ""},
      {{"-b", "in.wav", "out.mp3"}, false, 0, 0, false, false, "-b needs"},
      {{"-b", "7", "in.wav", "out.mp3"}, false, 0, 0, false, false, "-b needs"},
      {{"-b", "321", "in.wav", "out.mp3"}, false, 0, 0, false, false, "-b needs"},
      {{"-b", "32.5", "in.wav", "out.mp3"}, false, 0, 0, false, false, "-b needs"},
      {{"in.wav", "out.mp3", "-b"}, false, 0, 0, false, false, "-b needs"},
      {{"-V", "10", "in.wav", "out.mp3"}, false, 0, 0, false, false, "-V needs"},
      {{"-V", "-1", "in.wav", "out.mp3"}, false, 0, 0, false, false, "-V needs"},
      {{"-x", "in.wav", "out.mp3"}, false, 0, 0, false, false, "unknown option -x"},
      {{"in.wav"}, false, 0, 0, false, false, "are needed"},
      {{}, false, 0, 0, false, false, "are needed"},
      {{"a.wav", "b.mp3", "c.mp3"}, false, 0, 0, false, false, "too many"},
  };
  for (const OptionsCase& c : cases) {
    std::string joined;
    for (const char* a : c.args) joined += std::string(a) + " ";
    std::vector<const char*> argv = {"plover"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Options options = plover::ReadOptions(static_cast<int>(argv.size()), argv.data());
    const std::string& error = options.outcome.error;
    const bool ok = options.outcome.ok;
    ASSERT_EQ(ok, c.ok) << joined << error;
    if (ok) {
      // The encoder settings are kept under options.mp3, separate from quiet and the file names.
      EXPECT_EQ(options.mp3.bitrate_kbps, c.bitrate) << joined;
      EXPECT_EQ(options.mp3.vbr_quality, c.vbr) << joined;
      EXPECT_EQ(options.mp3.high_quality, c.high_quality) << joined;
      EXPECT_EQ(options.quiet, c.quiet) << joined;
      EXPECT_EQ(options.input, "in.wav");
      EXPECT_EQ(options.output, "out.mp3");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << joined << "-> " << error;
    }
  }
}

// The tag options, named as the usual encoders name them, become text frames
// in the order given.
TEST(PloverOptions, TagOptionsBecomeTextFrames) {
  struct Case {
    std::vector<const char*> args;
    std::vector<std::pair<std::string, std::string>> frames;
    const char* error;  // a part of the message, or "" when the options are right
  };
  // The tag options accept values that start with a dash, and split --tv at the first '=' only.
  // The ID after --tv must be four upper-case characters starting with T.
  const Case cases[] = {
      {{"--tt", "A001", "--ty", "2026", "--tv", "TDAT=1712", "--tv=TIME=0135"},
       {{"TIT2", "A001"}, {"TYER", "2026"}, {"TDAT", "1712"}, {"TIME", "0135"}}, ""},
      {{"--tt", "-x=y", "--tv", "TCOM=a=b"}, {{"TIT2", "-x=y"}, {"TCOM", "a=b"}}, ""},
      {{"--ty", "0"}, {}, "--ty needs a year"},
      {{"--ty", "20261"}, {}, "--ty needs a year"},
      {{"--ty", "0x10"}, {}, "--ty needs a year"},
      {{"--tv", "TDAT"}, {}, "--tv needs FRAME=TEXT"},
      {{"--tv", "COMM=x"}, {}, "--tv needs FRAME=TEXT"},
      {{"--tv", "tdat=1712"}, {}, "--tv needs FRAME=TEXT"},
      {{"--tv", "TDA=1712"}, {}, "--tv needs FRAME=TEXT"},
      {{"--tt"}, {}, "--tt needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    // Without file names, "--tt" is the last argument and has no value. With them, "in.wav" would
    // be read as the title.
    if (std::string(c.error) != "--tt needs a value") args.insert(args.end(), {"in.wav", "out.mp3"});
    const Options options = Read(args);
    std::vector<std::pair<std::string, std::string>> frames;
    for (const TagFrame& frame : options.mp3.tag_frames) frames.emplace_back(frame.id, frame.text);
    // An empty expected error means the case must succeed, giving exactly these frames in this
    // order.
    if (*c.error == '\0') {
      EXPECT_TRUE(options.outcome.ok) << c.args[0] << ": " << options.outcome.error;
      EXPECT_EQ(frames, c.frames) << c.args[0];
    } else {
      EXPECT_NE(options.outcome.error.find(c.error), std::string::npos) << c.args[1] << " -> " << options.outcome.error;
    }
  }
}

// The arguments that ask for a tag read back as that tag.
TEST(PloverOptions, TagArgumentsReadBackAsTheirFrames) {
  const std::vector<TagFrame> frames = {
      {"TIT2", "memo \xE5\xBD\x95 -x"}, {"TYER", "2026"}, {"TDAT", "1712"}, {"TCOM", "a=b"}};
  // TagArguments writes each frame as an option followed by its value. Reading those arguments
  // back must give the same IDs and texts, including a title containing " -x".
  const std::vector<std::string> arguments = media::TagArguments(frames);
  std::vector<const char*> args;
  for (const std::string& argument : arguments) args.push_back(argument.c_str());
  args.insert(args.end(), {"in.wav", "out.mp3"});
  const Options options = Read(args);
  ASSERT_TRUE(options.outcome.ok) << options.outcome.error;
  ASSERT_EQ(options.mp3.tag_frames.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(options.mp3.tag_frames[i].id, frames[i].id);
    EXPECT_EQ(options.mp3.tag_frames[i].text, frames[i].text);
  }
  // The title's option comes first and the year's comes second, each followed by its value.
  EXPECT_EQ(arguments[0], "--tt");
  EXPECT_EQ(arguments[2], "--ty");
}

}  // namespace
