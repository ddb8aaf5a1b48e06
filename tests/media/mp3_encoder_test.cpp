// The MP3 encoder: its tag, its information frame, its bit rates, and the
// same bytes however the samples arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/mp3_encoder.h"
#include "tests/media/collecting_sink.h"
#include "tests/tools/wav_fixture.h"

namespace {

using media::TagFrame;

// Encodes `seconds` of a test signal at 8000 Hz, 32 kbit/s, with `tags`,
// handed to the encoder `piece` frames at a time.
std::string Encode(const std::vector<TagFrame>& tags, int seconds = 1, std::size_t piece = 8000) {
  media::Mp3Settings settings;
  settings.bitrate_kbps = 32;
  settings.tag_frames = tags;
  media::Mp3Encoder encoder;
  EXPECT_TRUE(encoder.Start(1, 8000, settings).ok);
  const std::vector<std::int16_t> samples = TestSignal(8000 * seconds, 1);
  CollectingSink sink;
  for (std::size_t at = 0; at < samples.size(); at += piece) {
    EXPECT_EQ(encoder.Encode(samples.data() + at, std::min(piece, samples.size() - at), sink), media::Mp3End::kDone);
  }
  EXPECT_EQ(encoder.Finish(sink), media::Mp3End::kDone);
  EXPECT_EQ(sink.rewrites, 1);  // the information frame
  return sink.bytes;
}

std::size_t Find(const std::string& bytes, const std::string& text) { return bytes.find(text); }

// An ID3v2.3 tag leads the stream, with the encoder's name and the frames
// given, Latin-1 where it fits and UTF-16 elsewhere; the information frame
// follows it (with "Info" where a constant-rate stream keeps it). No ID3v1
// tag trails the stream. Without tag options there is no tag at all.
TEST(Mp3Encoder, WritesTheTagBeforeTheInformationFrame) {
  const std::string plain = Encode({});
  ASSERT_GE(plain.size(), 200u);
  EXPECT_EQ(plain[0], '\xFF');
  EXPECT_EQ(Find(plain, "ID3"), std::string::npos);

  const std::string tagged =
      Encode({{"TIT2", "A001 caf\xC3\xA9"}, {"TYER", "2026"}, {"TDAT", "1712"}, {"TIME", "0135"},
                    {"TPE1", "\xE5\xBD\x95"}});
  ASSERT_GE(tagged.size(), 10u);
  ASSERT_EQ(tagged.substr(0, 5), std::string("ID3\x03\x00", 5));
  const auto byte = [&tagged](std::size_t at) {
    return static_cast<std::size_t>(static_cast<std::uint8_t>(tagged[at]));
  };
  const std::size_t tag_size = 10 + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
  const std::string tag = tagged.substr(0, tag_size);
  EXPECT_NE(Find(tag, std::string("TSSE") + std::string(3, '\0')), std::string::npos);
  EXPECT_NE(Find(tag, "LAME version "), std::string::npos);
  EXPECT_EQ(Find(tag, "bits"), std::string::npos);  // the same on every build
  EXPECT_NE(Find(tag, std::string("TIT2\0\0\0\x0A\0\0\0A001 caf\xE9", 15)), std::string::npos);
  for (const char* frame : {"TYER\0\0\0\x05\0\0\0" "2026", "TDAT\0\0\0\x05\0\0\0" "1712",
                            "TIME\0\0\0\x05\0\0\0" "0135"}) {
    EXPECT_NE(Find(tag, std::string(frame, 15)), std::string::npos) << frame;
  }
  EXPECT_NE(Find(tag, std::string("TPE1\0\0\0\x05\0\0\x01\xFF\xFE\x55\x5F", 15)), std::string::npos);
  EXPECT_EQ(tagged[tag_size], '\xFF');
  EXPECT_EQ(Find(tagged, "Info"), Find(plain, "Info") + tag_size);
  EXPECT_NE(Find(plain, "Info"), std::string::npos);
  EXPECT_EQ(tagged.substr(tag_size), plain);
  EXPECT_EQ(Find(tagged, "TAG"), std::string::npos);
}

// The bit rates the encoder keeps: the decoders' 8000 Hz gives MPEG-2.5's
// up to 64 kbit/s; a CD's rate MPEG-1's.
TEST(Mp3Encoder, ConstantBitratesFollowTheSampleRate) {
  EXPECT_EQ(media::ConstantBitrates(8000), (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64}));
  EXPECT_EQ(media::ConstantBitrates(44100),
            (std::vector<int>{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}));
}

// The encoder takes its samples in portions of its own: however they are
// handed over, the stream is the same, byte for byte.
TEST(Mp3Encoder, GivesTheSameBytesHoweverTheSamplesArrive) {
  const std::string whole = Encode({{"TIT2", "A001"}}, 3, 24000);
  EXPECT_GT(whole.size(), 3 * 4000u * 9 / 10);  // about 32 kbit/s
  for (std::size_t piece : {std::size_t{1}, std::size_t{1000}, media::kMp3PortionFrames, std::size_t{8193}}) {
    EXPECT_TRUE(Encode({{"TIT2", "A001"}}, 3, piece) == whole) << piece;
  }
}

// A sink that refuses the bytes ends the encoding.
TEST(Mp3Encoder, ASinkThatFailsEndsTheEncoding) {
  struct RefusingSink : media::ByteSink {
    bool Write(const std::uint8_t*, std::size_t) override { return false; }
    bool Rewrite(std::uint64_t, const std::uint8_t*, std::size_t) override { return false; }
  } sink;
  media::Mp3Encoder encoder;
  ASSERT_TRUE(encoder.Start(1, 8000, media::Mp3Settings()).ok);
  const std::vector<std::int16_t> samples = TestSignal(2 * media::kMp3PortionFrames, 1);
  EXPECT_EQ(encoder.Encode(samples.data(), samples.size(), sink), media::Mp3End::kSinkFailed);
}

}  // namespace

