#pragma once
#include <cstddef>
#include <cstdint>

#include "decoder/frame_format.h"
#include "media/byte_sink.h"
#include "media/pcm_sink.h"
#include "media/speech_decoding.h"

namespace media {

// The decoders' WAV in a sink: its header, sized before the first sample,
// then the samples as they come.
class WavWriter : public PcmSink {
 public:
  explicit WavWriter(ByteSink& out) : out_(out) {}

  // The header of the WAV that `records_size` bytes of records in `format`
  // decode to: whole records only, as many as the size fields can count.
  bool WriteHeader(const decoder::FrameFormat& format, std::uint64_t records_size);

  bool Put(const std::int16_t* samples, std::size_t count) override;

 private:
  static constexpr std::size_t kSamplesPerWrite = kRecordsPerBatch * decoder::kMaxFramesPerRecord * decoder::kMaxFrame;

  ByteSink& out_;
  std::uint8_t bytes_[2 * kSamplesPerWrite];
};

}  // namespace media
