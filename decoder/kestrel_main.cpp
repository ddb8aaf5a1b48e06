/*
 * Entry point of the 4.4 kbit/s decoder: it answers a version request, otherwise runs the shared
 * decoder program on sbs-format records with its banner.
 */
#include "decoder/decoder_program.h"
#include "platform/program_arguments.h"
#include "platform/utf8_main.h"

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("kestrel");
  return decoder::RunDecoderProgram(decoder::kSbsFormat,
                                    {"G.729a 4.4 kbit/s SPEECH DECODER", "       A 4.4kbit/s Speech Decompression Algorithm      "},
                                    argc, argv);
}
