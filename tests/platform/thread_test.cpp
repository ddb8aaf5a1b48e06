#include "platform/thread.h"

#include <gtest/gtest.h>

namespace {

TEST(Thread, RunsItsWorkAndTheLockKeepsCountsWhole) {
  platform::Mutex mutex;
  long count = 0;
  auto work = [&] {
    for (int i = 0; i < 100000; ++i) {
      platform::MutexLock lock(mutex);
      ++count;
    }
  };
  {
    platform::Thread first, second, never_started;
    ASSERT_TRUE(first.Start(work));
    ASSERT_TRUE(second.Start(work));
    EXPECT_FALSE(first.Start(work));  // a thread starts once
    first.Join();
    never_started.Join();
  }  // the second is waited for as it goes
  EXPECT_EQ(count, 200000);
}

}  // namespace
