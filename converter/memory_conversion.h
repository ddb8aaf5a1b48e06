#pragma once
// The conversion of one recording in memory, for a host that can neither
// start programs nor write files (the web page): the recording's bytes go in
// piece by piece, in file order, and its WAV and MP3 come out piece by piece,
// byte for byte what the decoder programs and plover write. Memory stays the
// same whatever the length of the recording.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "converter/recording_body.h"
#include "decoder/decoder_state.h"
#include "tools/plover/mp3_encoder.h"

namespace converter {

enum class OutputFormat { kWav, kMp3 };

// Where the outputs go as they are made.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // The next bytes of an output.
  virtual void Write(OutputFormat format, const std::uint8_t* data, std::size_t size) = 0;
  // Replaces bytes already written, from `offset` on (the MP3's information
  // frame, known only at the end).
  virtual void Rewrite(OutputFormat format, std::uint64_t offset, const std::uint8_t* data, std::size_t size) = 0;
};

struct MemoryConversionSetup {
  bool wav_output = true;
  bool mp3_output = false;
  plover::Options mp3_options;  // the encoder settings, as plover reads them
};

enum class MemoryOutcome {
  kWorking,        // more bytes are awaited
  kDone,
  kEmpty,          // not a byte
  kNotRecording,   // a first byte of no known kind
  kWholeKind,      // a kind this kit cannot decode (merlin's)
  kTruncated,      // the recording holds no whole block, or ended before its size
  kTooLong,        // its WAV would be longer than a WAV file can hold
  kEncoderFailed,  // the MP3 encoder refused or failed; see reason()
};

class MemoryConversion {
 public:
  // `recording_size` is the size of the whole recording, from which the WAV
  // header is made before the first sample, as the decoder programs do.
  MemoryConversion(const MemoryConversionSetup& setup, std::uint64_t recording_size, OutputSink& sink);
  MemoryConversion(const MemoryConversion&) = delete;
  MemoryConversion& operator=(const MemoryConversion&) = delete;

  // The next bytes of the recording; the outputs they complete go to the
  // sink before it returns. Anything but kWorking is final.
  MemoryOutcome Feed(const std::uint8_t* data, std::size_t size);
  // After the last bytes: the outputs' ends.
  MemoryOutcome Finish();

  RecordingKind kind() const { return kind_; }
  // Seconds of sound made so far.
  double duration() const;
  // Bytes at the end that make no whole block and are not converted.
  std::uint64_t skipped_bytes() const { return SkippedTrailingBytes(size_); }
  // What the encoder said when it failed.
  const std::string& reason() const { return reason_; }

 private:
  MemoryOutcome Begin(std::uint8_t kind_byte);
  void ConvertBlocks(const std::uint8_t* blocks, std::size_t count);
  MemoryOutcome Fail(MemoryOutcome outcome);
  // Hands the waiting samples to the encoder in plover's portions, the last
  // short one too when `all`; false when the encoder failed.
  bool EncodePending(bool all);
  void Flush();

  MemoryConversionSetup setup_;
  std::uint64_t size_;
  OutputSink& sink_;
  MemoryOutcome outcome_ = MemoryOutcome::kWorking;
  RecordingKind kind_ = RecordingKind::kUnsupported;
  RecordLayout layout_ = {0, 0};
  const decoder::FrameFormat* format_ = nullptr;
  std::uint64_t received_ = 0;    // bytes of the recording so far
  std::uint64_t blocks_left_ = 0;  // whole blocks still to convert
  std::uint64_t pcm_bytes_ = 0;    // sample bytes made so far
  std::vector<std::uint8_t> partial_;  // the start of a block split between feeds
  decoder::DecoderState decoder_;
  plover::Mp3Encoder encoder_;
  // Outputs of one feed, handed to the sink at its end; reused.
  std::vector<std::uint8_t> words_;
  std::vector<std::int16_t> pcm_;  // samples the encoder has not had yet
  std::vector<std::uint8_t> wav_;
  std::vector<std::uint8_t> mp3_;
  std::vector<std::uint8_t> encoded_;  // the encoder's output of one call
  std::string reason_;
};

}  // namespace converter
