// osprey: decoder of the 8 kbit/s recordings: standard 10 ms frames, one per
// 10-byte record, through the same codec blocks as kestrel.
#include "platform/program_arguments.h"
#include "platform/utf8_main.h"
#include "tools/decoder_program/decoder_program.h"

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("osprey");
  return decoder::RunDecoderProgram(decoder::kG729Format,
                                    {"G.729a 8 kbit/s SPEECH DECODER", "       A 8kbit/s Speech Decompression Algorithm        "},
                                    argc, argv);
}
