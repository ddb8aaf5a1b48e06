// merlin: the converter's decoder for whole recordings of the kinds whose
// coding this kit does not know. It refuses them plainly, writing nothing, so
// that the converter reports a failed conversion instead of an empty file;
// a recording it cannot read it names with the system's reason.

#include <cstdio>

#include "platform/file_open.h"
#include "platform/program_arguments.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "platform/utf8_main.h"

int Utf8Main(int argc, char** argv) {
  const char* program = "merlin";
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion(program);
  if (argc != 3) {
    std::printf("Usage: %s recording_file output_wav_file\n", program);
    return 1;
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
