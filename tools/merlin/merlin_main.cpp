// merlin: the converter's decoder for whole recordings of the kinds whose
// coding this kit does not know. It refuses them plainly, writing nothing, so
// that the converter reports a failed conversion instead of an empty file;
// a recording it cannot read it names with the system's reason.

#include <cstdio>
#include <string>

#include "platform/file_open.h"
#include "platform/program_arguments.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "platform/utf8_main.h"

int Utf8Main(int argc, char** argv) {
  const char* program = "merlin";
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion(program);
  const bool help = argc == 2 && std::string(argv[1]) == "--help";
  if (help || argc != 3) {
    std::printf("Usage: %s recording_file output_wav_file\n"
                "Stands in for the decoder of the recordings of kinds 0x03 to 0x05, which this\n"
                "kit cannot decode: it names the recording as not supported and ends with\n"
                "status 1. It writes nothing: output_wav_file is left as it is.\n",
                program);
    return help && std::fflush(stdout) == 0 ? 0 : 1;
  }
  const platform::ScopedFile recording(platform::OpenFile(argv[1], "rb"));
  if (!recording) {
    std::printf("%s: %s: cannot open: %s\n", program, argv[1],
                platform::ErrorMessageText(platform::LastErrorCode()).c_str());
    return 1;
  }
  std::printf("%s: %s: this kind of recording is not supported\n", program, argv[1]);
  return 1;
}
