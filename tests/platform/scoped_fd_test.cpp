/*
 * Checks that platform::ScopedFd moves ownership of a descriptor so that it is closed exactly
 * once, and that closing it leaves errno as it was.
 */
#include <errno.h>
#include <fcntl.h>

#include <gtest/gtest.h>

#include <utility>

#include "platform/posix/scoped_fd.h"

namespace {

// fcntl with F_GETFD fails on a descriptor that is not open, which is how the test sees a close.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }
int OpenNull() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(ScopedFd, OwnershipMovesAndEndsInOneClose) {
  const int first = OpenNull();
  const int second = OpenNull();
  ASSERT_TRUE(IsOpen(first) && IsOpen(second));
  {
    platform::ScopedFd held(first);
    platform::ScopedFd taker(std::move(held));
    EXPECT_FALSE(held.valid());
    EXPECT_EQ(taker.get(), first);
    platform::ScopedFd other(second);
    other = std::move(taker);  // lets go of what it held
    EXPECT_FALSE(IsOpen(second));
    EXPECT_TRUE(IsOpen(first));
  }
  EXPECT_FALSE(IsOpen(first));
}

TEST(ScopedFd, ClosingKeepsTheReasonOfAFailure) {
  {
    platform::ScopedFd fd(OpenNull());
    errno = ENOSPC;
  }
  EXPECT_EQ(errno, ENOSPC);
}

}  // namespace
