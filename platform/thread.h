#pragma once
#include <functional>
#include <memory>

namespace platform {

// The system's threads and locks behind two small classes: the oldest kit's
// C++ runtime (mingw-w64 with win32 threads, for XP) has no std::thread or
// std::mutex.

// A thread that runs one function; it is waited for when it goes.
class Thread {
 public:
  Thread();
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts `work` on a new thread; false, with the error code, when the
  // system has none to give. A thread starts once.
  bool Start(std::function<void()> work);
  // Waits for the work to end; at once when it never started.
  void Join();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
  std::function<void()> work_;
};

// A lock that one thread holds at a time.
class Mutex {
 public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void Lock();
  void Unlock();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

// Holds a mutex for a scope.
class MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
  ~MutexLock() { mutex_.Unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace platform
