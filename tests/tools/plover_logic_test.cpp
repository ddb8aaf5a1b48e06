/*
 * Checks plover's parts inside the test process rather than as a child program. Argument lists go
 * through ReadOptions, and TagArguments' output is read back by ReadOptions. Mp3Encoder is driven
 * through Start, Encode and Finish, and the frame from FinalInfoFrame is then copied over the
 * stream at its offset. WavReader is fed from memory through a read callback, using headers built
 * by MakeWav. The streams and readers are rebuilt in every test, so no state is shared between
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/tools/wav_fixture.h"
#include "tools/plover/mp3_encoder.h"
#include "tools/plover/plover_options.h"
#include "tools/plover/wav_reader.h"

namespace {

using plover::Options;
using plover::TagFrame;
using plover::WavReader;

// Puts "plover" in front as argv[0], so callers list only the real arguments. The vector is taken
// by value because the insert changes it.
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
  // Empty on the cases that succeed, where it is never looked at.
  const char* error;  // a part of the message, when !ok
};

TEST(PloverOptions, ParsesTheUsualEncoderOptions) {
  // An unset -b reads back as 0 and an unset -V as -1. A value may be joined to its option
  // ("-b32", "-V4.5"), and options may come after the file names. The failing cases cover a
  // missing value, 7 and 321 (outside the accepted bit rates), 32.5 (not a whole number), a -b
  // with nothing after it, and -V values of 10 and -1.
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
    // Joins the arguments with spaces so a failure message shows which case broke.
    for (const char* a : c.args) joined += std::string(a) + " ";
    std::vector<const char*> argv = {"plover"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Options options = plover::ReadOptions(static_cast<int>(argv.size()), argv.data());
    const std::string& error = options.outcome.error;
    const bool ok = options.outcome.ok;
    // ASSERT rather than EXPECT, because the fields checked next only mean something when the
    // parse succeeded.
    ASSERT_EQ(ok, c.ok) << joined << error;
    if (ok) {
      EXPECT_EQ(options.bitrate_kbps, c.bitrate) << joined;
      EXPECT_EQ(options.vbr_quality, c.vbr) << joined;
      EXPECT_EQ(options.high_quality, c.high_quality) << joined;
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
  // The second case shows that a value with a leading dash is still a value. It also shows that
  // "TCOM=a=b" splits at the first '=' only. --tv turns down a missing '=', an ID not starting
  // with T, a lower-case ID and a three-letter ID.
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
    // "--tt" is left as the last argument so that it has no value. If the file names were added
    // after it, "in.wav" would be taken as the title.
    if (std::string(c.error) != "--tt needs a value") args.insert(args.end(), {"in.wav", "out.mp3"});
    const Options options = Read(args);
    std::vector<std::pair<std::string, std::string>> frames;
    for (const TagFrame& frame : options.tag_frames) frames.emplace_back(frame.id, frame.text);
    // An empty expected error marks a case that must parse, with its frames in the order the
    // options were given.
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
  // Each frame becomes an option followed by its value. The title comes first as "--tt" at index
  // 0, so the year's "--ty" lands at index 2.
  const std::vector<std::string> arguments = plover::TagArguments(frames);
  std::vector<const char*> args;
  for (const std::string& argument : arguments) args.push_back(argument.c_str());
  args.insert(args.end(), {"in.wav", "out.mp3"});
  // The title contains " -x", so reading it back also shows that an option's value is never taken
  // for an option.
  const Options options = Read(args);
  ASSERT_TRUE(options.outcome.ok) << options.outcome.error;
  ASSERT_EQ(options.tag_frames.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(options.tag_frames[i].id, frames[i].id);
    EXPECT_EQ(options.tag_frames[i].text, frames[i].text);
  }
  EXPECT_EQ(arguments[0], "--tt");
  EXPECT_EQ(arguments[2], "--ty");
}

// Encodes one second of a test signal at 8000 Hz, 32 kbit/s, with `tags`.
std::vector<std::uint8_t> EncodeSecond(const std::vector<TagFrame>& tags) {
  Options options;
  options.bitrate_kbps = 32;
  options.tag_frames = tags;
  plover::Mp3Encoder encoder;
  // The option values that are never set stay at their defaults from Options.
  EXPECT_TRUE(encoder.Start(1, 8000, options).ok);
  std::vector<std::int16_t> samples = TestSignal(8000, 1);
  std::vector<std::uint8_t> stream, part;
  EXPECT_TRUE(encoder.Encode(samples.data(), samples.size(), &part));
  stream.insert(stream.end(), part.begin(), part.end());
  EXPECT_TRUE(encoder.Finish(&part));
  stream.insert(stream.end(), part.begin(), part.end());
  // The information frame holds totals that are only known once Finish has run. So it is written
  // back over the space the stream kept for it, at info.offset.
  const plover::InfoFrame info = encoder.FinalInfoFrame();
  EXPECT_LE(info.offset + info.bytes.size(), stream.size());
  std::copy(info.bytes.begin(), info.bytes.end(), stream.begin() + info.offset);
  return stream;
}

std::size_t Find(const std::vector<std::uint8_t>& bytes, const std::string& text) {
  const std::vector<std::uint8_t> what(text.begin(), text.end());
  const auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
  // Gives the byte offset of the first match, or npos when there is none.
  return at == bytes.end() ? std::string::npos : static_cast<std::size_t>(at - bytes.begin());
}

// An ID3v2.3 tag leads the stream, with the encoder's name and the frames
// given, Latin-1 where it fits and UTF-16 elsewhere; the information frame
// follows it (with "Info" where a constant-rate stream keeps it). No ID3v1
// tag trails the stream. Without tag options there is no tag at all.
TEST(Mp3Encoder, WritesTheTagBeforeTheInformationFrame) {
  const std::vector<std::uint8_t> plain = EncodeSecond({});
  ASSERT_GE(plain.size(), 200u);
  // Without tags the stream starts directly with an MPEG frame sync byte.
  EXPECT_EQ(plain[0], 0xFF);
  EXPECT_EQ(Find(plain, "ID3"), std::string::npos);

  const std::vector<std::uint8_t> tagged =
      EncodeSecond({{"TIT2", "A001 caf\xC3\xA9"}, {"TYER", "2026"}, {"TDAT", "1712"}, {"TIME", "0135"},
                    {"TPE1", "\xE5\xBD\x95"}});
  ASSERT_GE(tagged.size(), 10u);
  ASSERT_EQ(std::string(tagged.begin(), tagged.begin() + 5), std::string("ID3\x03\x00", 5));
  // The ID3v2 size is syncsafe: four bytes of 7 bits each, not counting the 10-byte header. For
  // example, bytes 0, 0, 1, 0 give 128, so the tag takes 138 bytes.
  const std::size_t tag_size = 10 + (tagged[6] << 21 | tagged[7] << 14 | tagged[8] << 7 | tagged[9]);
  const std::vector<std::uint8_t> tag(tagged.begin(), tagged.begin() + tag_size);
  EXPECT_NE(Find(tag, std::string("TSSE") + std::string(3, '\0')), std::string::npos);
  EXPECT_NE(Find(tag, "LAME version "), std::string::npos);
  EXPECT_EQ(Find(tag, "bits"), std::string::npos);  // the same on every build
  // The frame size 0x0A is the encoding byte 0 (Latin-1) plus ten text bytes. The UTF-8 two-byte
  // sequence in the title becomes the single byte 0xE9.
  EXPECT_NE(Find(tag, std::string("TIT2\0\0\0\x0A\0\0\0A001 caf\xE9", 15)), std::string::npos);
  // Each frame is 15 bytes: a 4-byte ID, a size of 5 (encoding byte plus four digits), two flag
  // bytes, the encoding byte and the text.
  for (const char* frame : {"TYER\0\0\0\x05\0\0\0" "2026", "TDAT\0\0\0\x05\0\0\0" "1712",
                            "TIME\0\0\0\x05\0\0\0" "0135"}) {
    EXPECT_NE(Find(tag, std::string(frame, 15)), std::string::npos) << frame;
  }
  // The text does not fit Latin-1, so it gets encoding byte 1 and a 0xFF 0xFE byte order mark,
  // followed by one 2-byte UTF-16 unit. That makes the size 5.
  EXPECT_NE(Find(tag, std::string("TPE1\0\0\0\x05\0\0\x01\xFF\xFE\x55\x5F", 15)), std::string::npos);
  EXPECT_EQ(tagged[tag_size], 0xFF);
  // The tag only pushes the audio back. The "Info" marker moves by exactly tag_size, and the bytes
  // after the tag are the same as the untagged stream.
  EXPECT_EQ(Find(tagged, "Info"), Find(plain, "Info") + tag_size);
  EXPECT_NE(Find(plain, "Info"), std::string::npos);
  EXPECT_EQ(std::vector<std::uint8_t>(tagged.begin() + tag_size, tagged.end()), plain);
  // No "TAG" anywhere means no ID3v1 tag was appended.
  EXPECT_EQ(Find(tagged, "TAG"), std::string::npos);
}

// The bit rates the encoder keeps: the decoders' 8000 Hz gives MPEG-2.5's
// up to 64 kbit/s; a CD's rate MPEG-1's.
TEST(Mp3Encoder, ConstantBitratesFollowTheSampleRate) {
  // The list changes with the sample rate. At 8000 Hz it stops at 64, so a request such as -b 96
  // has no matching rate.
  EXPECT_EQ(plover::ConstantBitrates(8000), (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64}));
  EXPECT_EQ(plover::ConstantBitrates(44100),
            (std::vector<int>{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}));
}

// Reads a whole WAV held in memory; returns the samples, or the error.
struct ReadResult {
  bool ok;
  std::string error;
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;
};

// WavReader pulls its bytes through the lambda. The lambda copies at most what is left, so once
// the file is used up every read returns 0, which ends the input.
ReadResult ReadAll(const std::vector<std::uint8_t>& file) {
  std::size_t at = 0;
  WavReader reader([&](void* buffer, std::size_t size) {
    // file.size() - at cannot underflow, because at only grows by n, which is never more than what
    // is left.
    const std::size_t n = std::min(size, file.size() - at);
    std::memcpy(buffer, file.data() + at, n);
    at += n;
    return n;
  });
  ReadResult result;
  const plover::StepResult header = reader.ReadHeader();
  result.ok = header.ok;
  result.error = header.error;
  if (!result.ok) return result;
  result.channels = reader.channels();
  result.rate = reader.sample_rate();
  // Seven frames of up to two channels. Each call returns a count of frames, so the number of
  // samples is frames times channels.
  std::int16_t chunk[2 * 7];  // small reads, to cross the chunk edges often
  std::size_t frames;
  while ((frames = reader.ReadFrames(chunk, 7)) > 0) {
    result.samples.insert(result.samples.end(), chunk, chunk + frames * reader.channels());
  }
  return result;
}

WavFixture Fixture(std::uint16_t channels, std::uint32_t rate, std::size_t frames) {
  WavFixture w;
  w.channels = channels;
  w.sample_rate = rate;
  w.samples = TestSignal(frames, channels);
  return w;
}

// Every way a real recorder or editor writes the header: all must give the
// samples back exactly, no more and no fewer.
TEST(WavReader, ReadsTheSamplesOfEveryUsableHeader) {
  struct Case {
    const char* name;
    WavFixture wav;
    std::size_t frames_expected;
  };
  std::vector<Case> cases;
  cases.push_back({"mono 8000", Fixture(1, 8000, 100), 100});
  cases.push_back({"stereo 44100", Fixture(2, 44100, 100), 100});
  {
    WavFixture w = Fixture(1, 8000, 100);
    // The data-size values that cannot be trusted (0, the all-ones value, or past the end of the
    // file) all read to the end of the file: 100 frames.
    w.data_size_field = 0;  // an interrupted recorder
    cases.push_back({"data size zero", w, 100});
    w.data_size_field = 0xFFFFFFFF;
    cases.push_back({"data size placeholder", w, 100});
    w.data_size_field = 1000000;
    cases.push_back({"data size past the end", w, 100});
    // 100 bytes is 50 mono 16-bit frames. The INFO chunk after the data must not be read as
    // samples.
    w.data_size_field = 100;  // honest about 50 frames, then other chunks follow
    w.chunk_after_data = "INFOtext";
    cases.push_back({"data size short of a trailing chunk", w, 50});
  }
  {
    WavFixture w = Fixture(2, 22050, 33);
    // A chunk with an odd length of 3 is followed by a pad byte, which the reader has to skip
    // before it reaches the format chunk.
    w.chunk_before_fmt = "odd";  // padded to an even size
    w.extensible = true;
    cases.push_back({"extensible with a padded chunk first", w, 33});
  }
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = MakeWav(c.wav);
    // An odd byte after the data cannot form a 16-bit sample. It has to be dropped, so the
    // expected count stays at 100.
    if (c.wav.data_size_field == 0) file.push_back(0x55);  // a torn last sample
    const ReadResult r = ReadAll(file);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.channels, c.wav.channels) << c.name;
    EXPECT_EQ(r.rate, static_cast<int>(c.wav.sample_rate)) << c.name;
    const std::vector<std::int16_t> expected(
        c.wav.samples.begin(), c.wav.samples.begin() + c.frames_expected * c.wav.channels);
    EXPECT_EQ(r.samples, expected) << c.name;
  }
}

TEST(WavReader, RefusesWhatIsNotSixteenBitPcm) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* error;
  };
  auto with = [](auto change) {
    WavFixture w = Fixture(1, 8000, 10);
    change(w);
    return MakeWav(w);
  };
  std::vector<std::uint8_t> truncated = MakeWav(Fixture(1, 8000, 10));
  truncated.resize(30);  // inside the format chunk
  // Each case expects a specific error text, so the reader's messages must name the format tag,
  // the bit depth, the channel count or the rate it found.
  const Case cases[] = {
      {"empty file", {}, "not a WAV file"},
      {"text", std::vector<std::uint8_t>(40, 'x'), "not a WAV file"},
      {"cut in the format", truncated, "damaged format chunk"},
      {"float", with([](WavFixture& w) { w.format_tag = 3; w.bits = 32; }), "not PCM (format 3)"},
      {"extensible float", with([](WavFixture& w) { w.format_tag = 3; w.extensible = true; }),
       "not PCM (format 3)"},
      {"8-bit", with([](WavFixture& w) { w.bits = 8; }), "8-bit samples"},
      {"24-bit", with([](WavFixture& w) { w.bits = 24; }), "24-bit samples"},
      {"6 channels", with([](WavFixture& w) { w.channels = 6; }), "6 channels"},
      {"rate 0", with([](WavFixture& w) { w.sample_rate = 0; }), "sample rate 0 Hz"},
      {"rate 4000", with([](WavFixture& w) { w.sample_rate = 4000; }), "sample rate 4000 Hz"},
      {"data first", with([](WavFixture& w) { w.data_before_fmt = true; }), "before the format"},
  };
  for (const Case& c : cases) {
    const ReadResult r = ReadAll(c.file);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
  // A format chunk and then nothing.
  std::vector<std::uint8_t> no_data = MakeWav(Fixture(1, 8000, 0));
  // With zero frames the data chunk is only its 8-byte header. Dropping the last 8 bytes therefore
  // leaves the format chunk with nothing after it.
  no_data.resize(no_data.size() - 8);
  const ReadResult r = ReadAll(no_data);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "no sample data");
}

}  // namespace
