/*
 * Queries a stream's terminal; a width that cannot be read, or that reads zero, counts as 80
 * columns.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/console.h"

namespace platform {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

int TerminalColumns(std::FILE* stream) {
  winsize size = {};
  if (ioctl(fileno(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

void UseUtf8Console() {}

}  // namespace platform
