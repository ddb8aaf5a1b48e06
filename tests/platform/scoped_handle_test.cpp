/*
 * Checks that platform::ScopedHandle closes a Win32 event exactly once as ownership passes by move
 * construction and move assignment. It also checks that closing leaves the thread's last-error
 * value unchanged. Whether a handle is still open is judged by whether GetHandleInformation
 * succeeds on it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "platform/win32/scoped_handle.h"

namespace {

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != 0;
}
HANDLE NewEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

TEST(ScopedHandle, OwnershipMovesAndEndsInOneClose) {
  const HANDLE first = NewEvent();
  const HANDLE second = NewEvent();
  ASSERT_TRUE(IsOpen(first) && IsOpen(second));
  {
    platform::ScopedHandle held(first);
    platform::ScopedHandle taker(std::move(held));
    EXPECT_FALSE(held.valid());
    EXPECT_EQ(taker.get(), first);
    platform::ScopedHandle other(second);
    other = std::move(taker);  // lets go of what it held
    EXPECT_FALSE(IsOpen(second));
    EXPECT_TRUE(IsOpen(first));
  }
  // Only other owned first when the block ended, so first was closed there and not by held or
  // taker.
  EXPECT_FALSE(IsOpen(first));
}

TEST(ScopedHandle, ClosingKeepsTheReasonOfAFailure) {
  {
    platform::ScopedHandle event(NewEvent());
    // Set just before the destructor closes the event; the check after the block shows the close
    // did not overwrite it.
    SetLastError(ERROR_DISK_FULL);
  }
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
}

}  // namespace
