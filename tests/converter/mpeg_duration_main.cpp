// mpeg_duration FILE: prints the MPEG stream duration of FILE in seconds, for
// comparison with outside measuring tools.
#include <cstdio>

#include "converter/duration.h"
#include "platform/utf8_main.h"

int Utf8Main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: mpeg_duration FILE\n");
    return 2;
  }
  std::printf("%.6f\n", converter::MpegStreamDuration(argv[1]));
  return 0;
}
