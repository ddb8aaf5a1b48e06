// merlin: the converter's decoder for whole recordings of the kinds whose
// coding this kit does not know. It refuses them plainly, writing nothing, so
// that the converter reports a failed conversion instead of an empty file.

#include <cstdio>

#include "platform/program_arguments.h"
#include "platform/utf8_main.h"

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("merlin");
  if (argc != 3) {
    std::printf("Usage: %s recording_file output_wav_file\n", argv[0]);
    return 1;
  }
  std::printf("%s: %s: this kind of recording is not supported\n", argv[0], argv[1]);
  return 1;
}
