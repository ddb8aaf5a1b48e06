#include <cstdio>
#include <cstdlib>

#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "platform/utf8_main.h"

// platform_test_child OUTPUT EXIT_CODE [ARGS...]: writes every argument after
// the first two to OUTPUT, one per line, says the first of them on standard
// output and standard error, then exits with EXIT_CODE.
int Utf8Main(int argc, char** argv) {
  if (argc < 3) return 100;
  platform::ScopedFile out(platform::OpenFile(argv[1], "wb"));
  if (!out) return 101;
  for (int i = 3; i < argc; ++i) std::fprintf(out.get(), "%s\n", argv[i]);
  out.reset();
  if (argc > 3) {
    std::printf("out: %s\n", argv[3]);
    std::fflush(stdout);
    std::fprintf(stderr, "err: %s\n", argv[3]);
  }
  return std::atoi(argv[2]);
}
