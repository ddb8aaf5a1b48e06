/*
 * Ensures the standard streams are open (exit 1 otherwise), then runs Utf8Main.
 */
#include "platform/posix/standard_streams.h"
#include "platform/utf8_main.h"

int main(int argc, char** argv) {
  if (!platform::OpenMissingStandardStreams()) return 1;
  return Utf8Main(argc, argv);
}
