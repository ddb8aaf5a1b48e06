// samplegen: makes the sample recordings the kit ships.
//   samplegen speech IN.raw OUT.rec  8000 Hz mono 16-bit PCM, encoded at 8 kbit/s,
//                                    packed as a recording of kind 0x80
//   samplegen sbs IN.sbs OUT.rec     a 4.4 kbit/s bitstream packed as kind 0x40

// bcg729's header declares C functions without C linkage for C++.
extern "C" {
#include <bcg729/encoder.h>
}

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "platform/utf8_main.h"
#include "platform/whole_file.h"
#include "tools/samplegen/recording_pack.h"

namespace {

constexpr std::size_t kSamplesPerFrame = 80;

// Encodes the PCM with VAD off, so that every frame is a full 10-byte frame.
// The speech is padded with silence to whole blocks: extraction then yields
// exactly the encoder's frames, with no filler records.
std::vector<std::uint8_t> EncodeSpeech(const std::vector<std::uint8_t>& pcm_bytes) {
  std::vector<std::int16_t> pcm(pcm_bytes.size() / 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(platform::GetLe16(&pcm_bytes[2 * i]));
  }
  const std::size_t block_samples = samplegen::kTenByteRecords.records_per_block * kSamplesPerFrame;
  pcm.resize((pcm.size() + block_samples - 1) / block_samples * block_samples, 0);

  std::vector<std::uint8_t> bitstream;
  bcg729EncoderChannelContextStruct* encoder = initBcg729EncoderChannel(0);
  for (std::size_t at = 0; at < pcm.size(); at += kSamplesPerFrame) {
    std::uint8_t frame[10];
    std::uint8_t length = 0;
    bcg729Encoder(encoder, &pcm[at], frame, &length);
    std::uint8_t record[10];
    samplegen::FrameToWordRecord(frame, record);
    bitstream.insert(bitstream.end(), record, record + 10);
  }
  closeBcg729EncoderChannel(encoder);
  return bitstream;
}

}  // namespace

int Utf8Main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[1], "speech") != 0 && std::strcmp(argv[1], "sbs") != 0)) {
    std::fprintf(stderr, "Usage: %s speech IN.raw OUT.rec | sbs IN.sbs OUT.rec\n", argv[0]);
    return 2;
  }
  const bool speech = std::strcmp(argv[1], "speech") == 0;
  std::vector<std::uint8_t> input;
  if (!platform::ReadWholeFile(argv[2], &input)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[2]);
    return 1;
  }
  std::vector<std::uint8_t> recording;
  const bool packed = speech
      ? samplegen::PackRecording(0x80, samplegen::kTenByteRecords, EncodeSpeech(input), &recording)
      : samplegen::PackRecording(0x40, samplegen::kTwentyTwoByteRecords, input, &recording);
  if (!packed) {
    std::fprintf(stderr, "%s: %s does not hold whole 22-byte records\n", argv[0], argv[2]);
    return 1;
  }
  if (!platform::WriteWholeFile(argv[3], recording)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
