/*
 * Checks how converter measures audio length. MeasureDuration and PlaybackDuration read WAV
 * headers or MPEG frames, MpegStreamDuration sums frame lengths over their bit rates, and
 * FindFrameSync looks for a frame header within a bounded distance. Frame and Header build MPEG
 * frames from field values, and WavFixture with MakeWav builds WAV files with chosen headers,
 * chunks and sizes.
 */
#include <gtest/gtest.h>

#include "converter/duration.h"
#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "tests/common/test_folder.h"
#include "tests/tools/wav_fixture.h"

namespace {

using converter::MeasureDuration;
using converter::MpegStreamDuration;

// One MPEG audio frame: its header, then zeros up to `length` bytes.
std::string Frame(std::uint32_t header, std::size_t length) {
  // The header's four bytes are written most significant first, and the frame is padded with zeros
  // to `length`, with a minimum of 4 bytes.
  std::string frame = {static_cast<char>(header >> 24), static_cast<char>(header >> 16),
                       static_cast<char>(header >> 8), static_cast<char>(header)};
  frame.resize(length < 4 ? 4 : length, '\0');
  return frame;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// Header fields: version (bits 20-19), layer (18-17), bit-rate index (15-12),
// sampling-rate index (11-10), padding (9); protection bit set.
std::uint32_t Header(int version, int layer, int bit_rate_index, int rate_index, int padding = 0) {
  // The top 11 bits set form the sync pattern that FindFrameSync looks for.
  return 0xFFE00000u | (std::uint32_t(version) << 19) | (std::uint32_t(layer) << 17) | (1u << 16) |
         (std::uint32_t(bit_rate_index) << 12) | (std::uint32_t(rate_index) << 10) | (std::uint32_t(padding) << 9);
}

// Field values that Header shifts into place.
const int kMpeg1 = 3, kMpeg2 = 2, kMpeg25 = 0, kReserved = 1;
const int kLayer3 = 1, kLayer2 = 2, kLayer1 = 3;

// A WAV file plays as long as its samples, by its header as plover reads it:
// the header itself is no sound.
TEST(MeasureDuration, WavFilesByTheirHeader) {
  TestFolder folder;
  WavFixture mono;
  mono.samples.assign(8000, 0);  // a second at the decoders' rate
  const std::vector<std::uint8_t> second = MakeWav(mono);
  // Names with and without a .wav extension measure the same, so the length comes from the
  // content.
  for (const char* name : {"a.wav", "X.WAV", "soundwav"}) {
    const std::string path = folder.Path(name);
    WriteFile(path, std::string(second.begin(), second.end()));
    EXPECT_DOUBLE_EQ(MeasureDuration(path), 1.0) << name;
  }
  // A data size of zero or one larger than the data still gives 1.0 s from the data present, and a
  // chunk after the data adds nothing.
  const struct {
    const char* name;
    WavFixture wav;
    double expected;
  } cases[] = {
      {"stereo 22050",
       [] {
         WavFixture w;
         w.channels = 2;
         w.sample_rate = 22050;
         w.samples.assign(22050, 0);
         return w;
       }(),
       0.5},
      {"size left at zero", [&] { WavFixture w = mono; w.data_size_field = 0; return w; }(), 1.0},
      {"cut short", [&] { WavFixture w = mono; w.data_size_field = 32000; return w; }(), 1.0},
      {"a chunk after the data", [&] { WavFixture w = mono; w.chunk_after_data = "INFOtext"; return w; }(), 1.0},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> bytes = MakeWav(c.wav);
    WriteFile(folder.Path("case.wav"), std::string(bytes.begin(), bytes.end()));
    EXPECT_DOUBLE_EQ(MeasureDuration(folder.Path("case.wav")), c.expected) << c.name;
  }
  // 16044 zero bytes carry no header and measure 0, as do missing files of either extension.
  WriteFile(folder.Path("zeros.wav"), std::string(16044, '\0'));  // no header at all
  EXPECT_EQ(MeasureDuration(folder.Path("zeros.wav")), 0);
  EXPECT_EQ(MeasureDuration(folder.Path("missing.wav")), 0);
  EXPECT_EQ(MeasureDuration(folder.Path("missing.mp3")), 0);
}

TEST(MpegStreamDuration, SumsFramesByLengthAndBitRate) {
  TestFolder folder;
  std::string path = folder.Path("a.mp3");
  // The sync search gives up after 10000 bytes, so 5000 leading zeros are skipped but 20000 are
  // not; a reserved version or sampling-rate index 3 counts nothing.
  const struct {
    const char* name;
    std::string data;
    double expected;
  } cases[] = {
      // 32 kbit/s, 8000 Hz, MPEG 2.5 Layer III: 288-byte frames of 72 ms.
      {"mpeg2.5", Repeat(Frame(Header(kMpeg25, kLayer3, 4, 2), 288), 10), 0.72},
      // 128 kbit/s, 44100 Hz, MPEG-1 Layer III: 417 bytes, 418 with padding.
      {"mpeg1 padding", Frame(Header(kMpeg1, kLayer3, 9, 0), 417) + Frame(Header(kMpeg1, kLayer3, 9, 0, 1), 418),
       (417 + 418) * 8 / 128000.0},
      // 64 kbit/s, 24000 Hz, MPEG-2 Layer III: 72000 * 64 / 24000 = 192 bytes.
      {"mpeg2", Repeat(Frame(Header(kMpeg2, kLayer3, 8, 1), 192), 3), 3 * 192 * 8 / 64000.0},
      // Layer I, 32 kbit/s at 32000 Hz: (12000 * 32 / 32000) * 4 = 48 bytes.
      {"layer1", Repeat(Frame(Header(kMpeg1, kLayer1, 1, 2), 48), 2), 2 * 48 * 8 / 32000.0},
      // Layer II, 48 kbit/s at 48000 Hz: 144 bytes.
      {"layer2", Frame(Header(kMpeg1, kLayer2, 2, 1), 144), 144 * 8 / 48000.0},
      {"5000 zeros first", std::string(5000, '\0') + Frame(Header(kMpeg25, kLayer3, 4, 2), 288), 0.072},
      {"20000 zeros first", std::string(20000, '\0') + Frame(Header(kMpeg25, kLayer3, 4, 2), 288), 0},
      {"reserved version", Frame(Header(kReserved, kLayer3, 4, 2), 288), 0},
      {"rate index 3", Frame(Header(kMpeg1, kLayer3, 9, 3), 417), 0},
      {"no frame", "ID3 and nothing else", 0},
      {"empty", "", 0},
      // A later header claiming MPEG-1 is still read as MPEG 2.5: 288 bytes.
      {"version change", Frame(Header(kMpeg25, kLayer3, 4, 2), 288) + Frame(Header(kMpeg1, kLayer3, 4, 2), 288),
       0.144},
  };
  // Results are compared within 1e-9 because they are sums of floating-point frame times.
  for (const auto& c : cases) {
    WriteFile(path, c.data);
    EXPECT_NEAR(MpegStreamDuration(path), c.expected, 1e-9) << c.name;
  }
}

TEST(MpegStreamDuration, ForbiddenBitRateCountsNegativeAndSearchesOnAfterItsHeader) {
  TestFolder folder;
  std::string path = folder.Path("bad.mp3");
  // MPEG-1 Layer III at 44100 Hz with index 15: L = 144000 * -1 / 44100 = -3,
  // which adds -3 * 8 / -1000 s; the search resumes right after the header,
  // where the next frame begins.
  WriteFile(path, Frame(Header(kMpeg1, kLayer3, 15, 0), 4) + Frame(Header(kMpeg1, kLayer3, 9, 0), 417));
  EXPECT_NEAR(MpegStreamDuration(path), 0.024 + 417 * 8 / 128000.0, 1e-9);
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A WAV fixture of `seconds` of silence.
WavFixture Silence(std::uint32_t rate, std::uint16_t channels, double seconds) {
  WavFixture wav;
  wav.sample_rate = rate;
  wav.channels = channels;
  // The sample count is rate × seconds, truncated, times channels: Silence(8000, 1, 0.5) holds
  // 4000 samples.
  wav.samples.assign(static_cast<std::size_t>(rate * seconds) * channels, 0);
  return wav;
}

TEST(PlaybackDuration, WavByItsHeaderAndMp3ByItsFramesAfterAnyTag) {
  TestFolder folder;
  WavFixture stereo = Silence(44100, 2, 1);  // at 16000 bytes a second, 11 s
  WavFixture listed = Silence(22050, 1, 0.5);
  listed.chunk_before_fmt = "odd";           // padded to an even size
  WavFixture data_first = Silence(8000, 1, 0.25);
  data_first.data_before_fmt = true;
  WavFixture extensible = Silence(48000, 2, 0.5);
  extensible.extensible = true;
  WavFixture interrupted = Silence(8000, 1, 0.5);
  interrupted.data_size_field = 0;
  WavFixture overlong = Silence(8000, 1, 0.5);
  overlong.data_size_field = 0xFFFFFFF0u;
  WavFixture short_claim = Silence(8000, 1, 0.5);
  short_claim.data_size_field = 4000;        // more follows than the header says
  const std::string mp3_frames = Repeat(Frame(Header(kMpeg25, kLayer3, 4, 2), 288), 10);
  // The tag's stated length is larger than the 10000-byte sync search, so the frames are found
  // only if the tag is skipped by its header.
  const std::string id3 = std::string("ID3\x04\x00\x00\x00\x01\x1C\x20", 10);  // 20000 bytes follow
  const std::string id3_footer = std::string("ID3\x04\x00\x10\x00\x00\x00\x10", 10);
  // A data size of zero or past the end of the file gives the length of the data present, while a
  // smaller size is believed and gives 0.25 s.
  const struct {
    const char* name;
    std::string data;
    double expected;
  } cases[] = {
      {"44.1 kHz stereo", Bytes(MakeWav(stereo)), 1.0},
      {"chunk before fmt", Bytes(MakeWav(listed)), 0.5},
      {"data before fmt", Bytes(MakeWav(data_first)), 0.25},
      {"extensible", Bytes(MakeWav(extensible)), 0.5},
      {"data size 0", Bytes(MakeWav(interrupted)), 0.5},
      {"data size past the end", Bytes(MakeWav(overlong)), 0.5},
      {"data size shorter than the data", Bytes(MakeWav(short_claim)), 0.25},
      {"header only", "RIFF\x04\0\0\0WAVE", 0},
      {"no header", std::string(16044, '\0'), 0},
      {"mp3", mp3_frames, 0.72},
      {"mp3 behind a large tag", id3 + std::string(20000, '\0') + mp3_frames, 0.72},
      {"mp3 behind a tag with a footer", id3_footer + std::string(16 + 10, '\0') + mp3_frames, 0.72},
  };
  for (const auto& c : cases) {
    // The file name has no extension, so the format is decided by content alone.
    const std::string path = folder.Path("listen");
    WriteFile(path, c.data);
    EXPECT_NEAR(converter::PlaybackDuration(path), c.expected, 1e-9) << c.name;
  }
  EXPECT_EQ(converter::PlaybackDuration(folder.Path("missing.mp3")), 0);
}

TEST(FindFrameSync, SlidesAtMostTenThousandBytes) {
  TestFolder folder;
  std::string path = folder.Path("sync.bin");
  // 10000 leading zeros are still searched past, but 10001 are not.
  const struct {
    std::size_t zeros;
    bool found;
  } cases[] = {{0, true}, {10000, true}, {10001, false}};
  for (const auto& c : cases) {
    WriteFile(path, std::string(c.zeros, 0) + std::string("\xFF\xE3\x00\x00", 4));
    platform::ScopedFile file(platform::OpenFile(path, "rb"));
    ASSERT_NE(file.get(), nullptr);
    converter::FrameSync sync = converter::FindFrameSync(file.get(), 0);
    EXPECT_EQ(sync.found, c.found) << c.zeros;
    if (c.found) {
      EXPECT_EQ(sync.header, 0xFFE30000u);
      // On success the file is left just past the 4-byte header.
      EXPECT_EQ(std::ftell(file.get()), static_cast<long>(c.zeros + 4));
    }
  }
}

}  // namespace
