// Any byte string is a valid bitstream in both formats: decode it all.
#include <cstddef>
#include <cstdint>

#include "decoder/decoder.h"

namespace {

// The state is static, and it is reset for each input, so no input's decoding depends on an
// earlier one.
void DecodeAll(const decoder::FrameFormat& fmt, const uint8_t* data, size_t size) {
  static decoder::DecoderState st;
  decoder::ResetDecoder(st);
  decoder::Word16 params[decoder::kParamsPerFrame * decoder::kMaxFramesPerRecord];
  decoder::Word16 pcm[decoder::kMaxFrame];
  // Only whole records are decoded: with 10-byte records, a 25-byte input decodes 2 of them and
  // ignores the last 5 bytes.
  for (size_t at = 0; at + fmt.record_bytes <= size; at += fmt.record_bytes) {
    decoder::UnpackRecord(fmt, data + at, params);
    for (int f = 0; f < fmt.frames_per_record; ++f) decoder::DecodeToPcm(st, fmt, params + f * decoder::kParamsPerFrame, pcm);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each input goes through both formats in turn, each time from a reset decoder.
  DecodeAll(decoder::kSbsFormat, data, size);
  DecodeAll(decoder::kG729Format, data, size);
  return 0;
}
