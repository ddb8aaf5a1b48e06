/*
 * Runs WAV images built in memory through WavReader via a read callback over a byte vector. The
 * checks cover either the samples and the counted frames, or the error text. ReadAll drives the
 * reader in the order it needs: header first, then the format queries and FramesIn, then
 * ReadFrames in small pieces until it returns zero. One test covers headers whose data size is
 * zero, a placeholder, too large, or short of a trailing chunk. The other covers refused files,
 * matching each error by substring.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "media/wav_reader.h"
#include "tests/tools/wav_fixture.h"

namespace {

using media::WavReader;

// Reads a whole WAV held in memory; returns the samples, or the error.
struct ReadResult {
  bool ok;
  std::string error;
  int channels = 0;
  int rate = 0;
  std::uint64_t frames_counted = 0;  // what FramesIn says before the reading
  std::vector<std::int16_t> samples;
};

ReadResult ReadAll(const std::vector<std::uint8_t>& file) {
  std::size_t at = 0;
  // The callback copies at most what remains after at and advances it, so a read near the end
  // comes back short and a read at the end returns 0.
  WavReader reader([&](void* buffer, std::size_t size) {
    const std::size_t n = std::min(size, file.size() - at);
    std::memcpy(buffer, file.data() + at, n);
    at += n;
    return n;
  });
  ReadResult result;
  const platform::Outcome header = reader.ReadHeader();
  result.ok = header.ok;
  result.error = header.error;
  // On a header failure, channels, rate and frames_counted stay at their defaults and no frames
  // are read.
  if (!result.ok) return result;
  result.channels = reader.channels();
  result.rate = reader.sample_rate();
  // FramesIn is given the whole file size, so a header that misstates the data size can be checked
  // against the frames actually read.
  result.frames_counted = reader.FramesIn(file.size());
  std::int16_t chunk[2 * 7];  // small reads, to cross the chunk edges often
  std::size_t frames;
  // Only frames * channels samples of chunk are valid: a stereo read of 7 frames fills all 14
  // slots, a mono one only the first 7.
  while ((frames = reader.ReadFrames(chunk, 7)) > 0) {
    result.samples.insert(result.samples.end(), chunk, chunk + frames * reader.channels());
  }
  return result;
}

// Only channels, rate and samples are set; every other WavFixture field keeps its default, which
// the cases then change one at a time.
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
    w.data_size_field = 0;  // an interrupted recorder
    // Each case copies w as it stands, so changing w afterwards leaves the cases already pushed as
    // they were.
    cases.push_back({"data size zero", w, 100});
    w.data_size_field = 0xFFFFFFFF;
    cases.push_back({"data size placeholder", w, 100});
    w.data_size_field = 1000000;
    cases.push_back({"data size past the end", w, 100});
    w.data_size_field = 100;  // honest about 50 frames, then other chunks follow
    w.chunk_after_data = "INFOtext";
    // 100 bytes of 16-bit mono samples are 50 frames, so the reader must stop there instead of
    // reading the trailing chunk as samples.
    cases.push_back({"data size short of a trailing chunk", w, 50});
  }
  {
    WavFixture w = Fixture(2, 22050, 33);
    w.chunk_before_fmt = "odd";  // padded to an even size
    w.extensible = true;
    cases.push_back({"extensible with a padded chunk first", w, 33});
  }
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = MakeWav(c.wav);
    // The odd byte is added only when the data size is zero, and the reader must drop that half
    // sample and still give exactly 100 frames.
    if (c.wav.data_size_field == 0) file.push_back(0x55);  // a torn last sample
    const ReadResult r = ReadAll(file);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    EXPECT_EQ(r.channels, c.wav.channels) << c.name;
    EXPECT_EQ(r.rate, static_cast<int>(c.wav.sample_rate)) << c.name;
    // The expected samples are the first frames_expected frames, for example 50 mono samples in
    // the trailing-chunk case.
    const std::vector<std::int16_t> expected(
        c.wav.samples.begin(), c.wav.samples.begin() + c.frames_expected * c.wav.channels);
    EXPECT_EQ(r.samples, expected) << c.name;
    EXPECT_EQ(r.frames_counted, c.frames_expected) << c.name;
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
  // Each error is matched as a substring, so the message may carry further detail around the
  // expected words.
  for (const Case& c : cases) {
    const ReadResult r = ReadAll(c.file);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
  // A format chunk and then nothing.
  std::vector<std::uint8_t> no_data = MakeWav(Fixture(1, 8000, 0));
  // With zero frames, the last 8 bytes are the data chunk's header, so cutting them leaves the
  // format chunk last.
  no_data.resize(no_data.size() - 8);
  const ReadResult r = ReadAll(no_data);
  EXPECT_FALSE(r.ok);
  // Here the whole message must match, not just a substring.
  EXPECT_EQ(r.error, "no sample data");
}

}  // namespace
