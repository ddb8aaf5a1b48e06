#pragma once
// The conversion of one recording in memory, for a host that can neither
// start programs nor write files (the web page): the recording's bytes go in
// piece by piece, in file order, and its WAV and MP3 come out piece by piece,
// byte for byte what the decoder programs and plover write. Memory stays the
// same whatever the length of the recording.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/recording_body.h"
#include "media/byte_sink.h"
#include "media/mp3_encoder.h"
#include "media/mp3_settings.h"
#include "media/pcm_sink.h"
#include "media/speech_decoding.h"
#include "media/wav_writer.h"

namespace converter {

struct MemoryConversionSetup {
  bool wav_output = true;
  bool mp3_output = false;
  media::Mp3Settings mp3;
};

enum class MemoryOutcome {
  kWorking,         // more bytes are awaited
  kDone,
  kEmpty,           // not a byte
  kNotRecording,    // a first byte of no known kind
  kWholeKind,       // a kind this kit cannot decode (merlin's)
  kTruncated,       // the recording holds no whole block, or ended before its size
  kTooLong,         // its WAV would be longer than a WAV file can hold
  kEncoderFailed,   // the MP3 encoder refused or failed; see reason()
  kDivisionMisuse,  // the decoder met a misused division and stopped, as the decoder programs do; see reason()
};

// The outcomes' names, in MemoryOutcome order, as the web page calls them.
constexpr const char* kMemoryOutcomeNames[] = {"working",   "done",    "empty",         "notRecording",  "wholeKind",
                                               "truncated", "tooLong", "encoderFailed", "divisionMisuse"};
static_assert(sizeof kMemoryOutcomeNames / sizeof *kMemoryOutcomeNames ==
                  static_cast<std::size_t>(MemoryOutcome::kDivisionMisuse) + 1,
              "a name for each outcome");

class MemoryConversion : private media::PcmSink {
 public:
  // `recording_size` is the size of the whole recording, from which the WAV
  // header is made before the first sample, as the decoder programs do. The
  // outputs go to `wav` and `mp3` as the setup asks for them; these sinks
  // take every byte (the page's worker keeps them or throws).
  MemoryConversion(const MemoryConversionSetup& setup, std::uint64_t recording_size, media::ByteSink& wav,
                   media::ByteSink& mp3);
  MemoryConversion(const MemoryConversion&) = delete;
  MemoryConversion& operator=(const MemoryConversion&) = delete;

  // The next bytes of the recording; the outputs they complete go to the
  // sinks before it returns. Anything but kWorking is final.
  MemoryOutcome Feed(const std::uint8_t* data, std::size_t size);
  // After the last bytes: the outputs' ends.
  MemoryOutcome Finish();

  RecordingKind kind() const { return kind_; }
  // Seconds of sound made so far.
  double duration() const;
  // Bytes at the end that make no whole block and are not converted.
  std::uint64_t skipped_bytes() const { return SkippedTrailingBytes(size_); }
  // What the encoder said when it failed, or the decoder's line on a misused
  // division.
  const std::string& reason() const { return reason_; }

 private:
  // An output's bytes of one feed, handed on in one piece at its end: the
  // page's worker takes each piece in a call of its own.
  class GatheredOutput : public media::ByteSink {
   public:
    explicit GatheredOutput(media::ByteSink& next) : next_(next) {}
    bool Write(const std::uint8_t* data, std::size_t size) override;
    bool Rewrite(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override;
    void HandOn();

   private:
    media::ByteSink& next_;
    std::vector<std::uint8_t> bytes_;
  };

  MemoryOutcome Begin(std::uint8_t kind_byte);
  void ConvertBlocks(const std::uint8_t* blocks, std::size_t count);
  MemoryOutcome Fail(MemoryOutcome outcome);
  MemoryOutcome EncoderFailed();
  // The decoded samples, to the outputs asked for.
  bool Put(const std::int16_t* samples, std::size_t count) override;
  void HandOn();

  MemoryConversionSetup setup_;
  std::uint64_t size_;
  GatheredOutput wav_;
  GatheredOutput mp3_;
  MemoryOutcome outcome_ = MemoryOutcome::kWorking;
  RecordingKind kind_ = RecordingKind::kUnsupported;
  RecordLayout layout_ = {0, 0};
  std::uint64_t received_ = 0;     // bytes of the recording so far
  std::uint64_t blocks_left_ = 0;  // whole blocks still to convert
  std::vector<std::uint8_t> partial_;  // the start of a block split between feeds
  std::vector<std::uint8_t> words_;    // the records of one feed's blocks; reused
  std::optional<media::SpeechDecoding> decoding_;  // for the kind, from Begin on
  media::WavWriter wav_writer_{wav_};
  media::Mp3Encoder encoder_;
  std::string reason_;
};

}  // namespace converter
