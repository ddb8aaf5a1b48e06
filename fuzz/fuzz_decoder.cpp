// Any byte string is a valid bitstream in both formats: decode it all.
#include <cstddef>
#include <cstdint>

#include "decoder/decoder.h"

namespace {

void DecodeAll(const codec::FrameFormat& fmt, const uint8_t* data, size_t size) {
  static codec::DecoderState st;
  codec::ResetDecoder(st, nullptr);
  codec::Word16 params[codec::kParamsPerFrame * codec::kMaxFramesPerRecord];
  codec::Word16 pcm[codec::kMaxFrame];
  for (size_t at = 0; at + fmt.record_bytes <= size; at += fmt.record_bytes) {
    codec::UnpackRecord(fmt, data + at, params);
    for (int f = 0; f < fmt.frames_per_record; ++f) codec::DecodeToPcm(st, fmt, params + f * codec::kParamsPerFrame, pcm);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeAll(codec::kSbsFormat, data, size);
  DecodeAll(codec::kG729Format, data, size);
  return 0;
}
