// The decoding loop that the decoder programs and the in-memory conversion
// share: batches, what a program is told, and the stop at a misused division.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/speech_decoding.h"

namespace {

using decoder::DivisionFault;

struct KeptSamples : media::PcmSink {
  bool Put(const std::int16_t* samples, std::size_t count) override {
    puts.push_back(count);
    kept.insert(kept.end(), samples, samples + count);
    return accept;
  }
  bool accept = true;
  std::vector<std::size_t> puts;
  std::vector<std::int16_t> kept;
};

struct Events : media::DecodingListener {
  void RecordStarted(std::uint64_t frames) override { log += "R" + std::to_string(frames); }
  void FrameDecoded(const decoder::FrameNotes&) override { log += "F"; }
  std::string log;
};

std::vector<std::uint8_t> Records(const decoder::FrameFormat& format, std::size_t count) {
  std::vector<std::uint8_t> bytes(count * format.record_bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return bytes;
}

// The samples go on a batch at a time, and a decoding in several calls goes
// on where the last one ended.
TEST(DecodeRecords, HandsTheSamplesOnABatchAtATime) {
  for (const decoder::FrameFormat& format : {decoder::kSbsFormat, decoder::kG729Format}) {
    const std::size_t per_record = static_cast<std::size_t>(format.frame() * format.frames_per_record);
    const std::vector<std::uint8_t> records = Records(format, 150);
    media::SpeechDecoding whole(format);
    KeptSamples at_once;
    ASSERT_EQ(media::DecodeRecords(whole, records.data(), 150, at_once, nullptr), media::DecodingEnd::kDecoded);
    EXPECT_EQ(at_once.puts, (std::vector<std::size_t>{64 * per_record, 64 * per_record, 22 * per_record}));
    EXPECT_EQ(whole.frames, 150u * format.frames_per_record);

    media::SpeechDecoding split(format);
    KeptSamples in_parts;
    ASSERT_EQ(media::DecodeRecords(split, records.data(), 7, in_parts, nullptr), media::DecodingEnd::kDecoded);
    ASSERT_EQ(media::DecodeRecords(split, records.data() + 7 * format.record_bytes, 143, in_parts, nullptr),
              media::DecodingEnd::kDecoded);
    EXPECT_TRUE(in_parts.kept == at_once.kept);
  }
}

// Before each record its frame count, after each frame its notes.
TEST(DecodeRecords, TellsTheListenerOfEachRecordAndFrame) {
  const std::vector<std::uint8_t> records = Records(decoder::kSbsFormat, 2);
  media::SpeechDecoding decoding(decoder::kSbsFormat);
  KeptSamples out;
  Events events;
  ASSERT_EQ(media::DecodeRecords(decoding, records.data(), 2, out, &events), media::DecodingEnd::kDecoded);
  EXPECT_EQ(events.log, "R2FFR4FF");
}

// A misused division ends the decoding after the frame that met it, and the
// samples of its batch are not handed on: the decoder programs write no WAV.
TEST(DecodeRecords, StopsAtAMisusedDivision) {
  const std::vector<std::uint8_t> records = Records(decoder::kSbsFormat, 3);
  media::SpeechDecoding decoding(decoder::kSbsFormat);
  decoding.codec.op.misuse = {DivisionFault::kByZero, 0, 0};
  KeptSamples out;
  Events events;
  EXPECT_EQ(media::DecodeRecords(decoding, records.data(), 3, out, &events), media::DecodingEnd::kDivisionMisuse);
  EXPECT_TRUE(out.puts.empty());
  EXPECT_EQ(events.log, "R2F");
}

TEST(DecodeRecords, ASinkThatRefusesEndsTheDecoding) {
  const std::vector<std::uint8_t> records = Records(decoder::kG729Format, 100);
  media::SpeechDecoding decoding(decoder::kG729Format);
  KeptSamples out;
  out.accept = false;
  EXPECT_EQ(media::DecodeRecords(decoding, records.data(), 100, out, nullptr), media::DecodingEnd::kSinkFailed);
  EXPECT_EQ(out.puts.size(), 1u);
}

TEST(DivisionMisuseText, TheDecodersClassicLines) {
  EXPECT_EQ(media::DivisionMisuseText({DivisionFault::kByZero, 0, 0}), "Division by 0, Fatal error ");
  EXPECT_EQ(media::DivisionMisuseText({DivisionFault::kOperands, 1, 0}), "Division Error var1=1  var2=0");
  EXPECT_EQ(media::DivisionMisuseText({DivisionFault::kOperands, -1, 4}), "Division Error var1=-1  var2=4");
}

}  // namespace
