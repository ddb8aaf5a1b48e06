// kestrel: decoder of the 4.4 kbit/s recordings: 20 ms frames, two per
// 22-byte record.
#include "platform/program_arguments.h"
#include "platform/utf8_main.h"
#include "tools/decoder_program/decoder_program.h"

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("kestrel");
  return decoder::RunDecoderProgram(decoder::kSbsFormat,
                                    {"G.729a 4.4 kbit/s SPEECH DECODER", "       A 4.4kbit/s Speech Decompression Algorithm      "},
                                    argc, argv);
}
