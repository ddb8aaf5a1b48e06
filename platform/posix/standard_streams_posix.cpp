#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix/standard_streams.h"

namespace platform {

bool OpenMissingStandardStreams() {
  for (int wanted = 0; wanted <= 2; ++wanted) {
    if (fcntl(wanted, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is taken, and those below are open by now.
    if (open("/dev/null", wanted == 0 ? O_RDONLY : O_WRONLY) == wanted) continue;
    std::fprintf(stderr, "cannot open /dev/null for closed descriptor %d: %s\n", wanted,
                 std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace platform
