// Our 8 kbit/s decoding of real encoder output is the speech that another
// decoder hears in the same frames (their outputs differ only slightly).
#include <gtest/gtest.h>

extern "C" {
#include <bcg729/decoder.h>
}

#include <cmath>
#include <vector>

#include "decoder/decoder.h"
#include "tests/common/test_folder.h"
#include "tests/tools/extract_by_rule.h"

namespace {

TEST(OspreySpeech, AgreesWithAnotherDecoderOnEncodedSpeech) {
  const std::string content = ReadFile(SPEECH_RECORDING);
  const std::vector<uint8_t> recording(content.begin(), content.end());
  ASSERT_GT(recording.size(), 512u);
  const std::vector<uint8_t> stream = ExtractByRule(recording, 10, 51);

  decoder::DecoderState st;
  decoder::ResetDecoder(st);
  bcg729DecoderChannelContextStruct* peer = initBcg729DecoderChannel();
  double signal = 0, noise = 0;
  for (size_t at = 0; at + 10 <= stream.size(); at += 10) {
    decoder::Word16 params[decoder::kParamsPerFrame];
    decoder::Word16 ours[80];
    decoder::UnpackRecord(decoder::kG729Format, stream.data() + at, params);
    decoder::DecodeToPcm(st, decoder::kG729Format, params, ours);

    // The peer reads the same 80 bits as bytes, most significant first.
    uint8_t bytes[10];
    for (int i = 0; i < 10; i += 2) {
      bytes[i] = stream[at + i + 1];
      bytes[i + 1] = stream[at + i];
    }
    int16_t theirs[80];
    bcg729Decoder(peer, bytes, 10, 0, 0, 0, theirs);
    for (int i = 0; i < 80; ++i) {
      signal += double(theirs[i]) * theirs[i];
      noise += double(theirs[i] - ours[i]) * (theirs[i] - ours[i]);
    }
  }
  closeBcg729DecoderChannel(peer);
  ASSERT_GT(signal, 0);
  const double snr = 10 * std::log10(signal / noise);
  EXPECT_GT(snr, 25) << "SNR " << snr << " dB";
  std::printf("SNR against the peer decoder: %.1f dB\n", snr);
}

}  // namespace
