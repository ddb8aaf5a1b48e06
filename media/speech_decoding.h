#pragma once
// Records of a speech bitstream to 16-bit samples at 8000 Hz: the one
// decoding loop of kestrel, osprey and the in-memory conversion.
#include <cstddef>
#include <cstdint>
#include <string>

#include "decoder/decoder_state.h"
#include "decoder/frame_format.h"
#include "media/pcm_sink.h"

namespace media {

// What a program that shows the decoding as it goes is told.
class DecodingListener {
 public:
  virtual ~DecodingListener() = default;
  // Before each record: the frames counted once it is decoded.
  virtual void RecordStarted(std::uint64_t frames) = 0;
  // After each frame: what its decoding noticed.
  virtual void FrameDecoded(const decoder::FrameNotes& notes) = 0;
};

// A decoding under way: the codec's state, reset, and the frames so far.
struct SpeechDecoding {
  explicit SpeechDecoding(const decoder::FrameFormat& records_format);

  const decoder::FrameFormat& format;
  decoder::DecoderState codec;
  std::uint64_t frames = 0;
};

enum class DecodingEnd {
  kDecoded,
  kDivisionMisuse,  // the codec's division was misused: see codec.op.misuse
  kSinkFailed,      // the samples' sink refused them
};

// Records decoded between two hand-overs of their samples.
constexpr std::size_t kRecordsPerBatch = 64;

// Decodes `count` whole records, handing their samples to `out` a batch at
// a time. A misused division ends the decoding at once, the samples of its
// batch unhanded: the decoder programs have always stopped there, writing
// no output. `listener` may be null.
DecodingEnd DecodeRecords(SpeechDecoding& decoding, const std::uint8_t* records, std::size_t count, PcmSink& out,
                          DecodingListener* listener);

// The decoder's classic line for a misused division, without its line end.
std::string DivisionMisuseText(const decoder::DivisionMisuse& misuse);

}  // namespace media
