// Takes the place of GoogleTest's customisation header where the C++ runtime
// has no std::mutex (the win32-thread runtime of the i686 kit). GoogleTest's
// own Notification needs one; this one polls a flag, as GoogleTest once did.
#ifndef KIT_GTEST_CUSTOM_PORT_H
#define KIT_GTEST_CUSTOM_PORT_H

#include <atomic>
#include <chrono>
#include <thread>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  void Notify() { notified_ = true; }
  void WaitForNotification() {
    while (!notified_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal

#endif
