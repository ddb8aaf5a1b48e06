/*
 * Runs one function on a POSIX thread and wraps a pthread mutex. Start moves the work into the
 * Thread's own member and gives the thread its address, so the Thread must outlive the run, which
 * the destructor's Join ensures; after Join it can start again.
 */
#include <errno.h>
#include <pthread.h>

#include "platform/thread.h"

namespace platform {

struct Thread::Native {
  pthread_t thread;
};

struct Mutex::Native {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
};

namespace {

void* RunWork(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

Thread::Thread() = default;

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> work) {
  if (native_) {
    errno = EINVAL;
    return false;
  }
  work_ = std::move(work);
  auto native = std::make_unique<Native>();
  const int error = pthread_create(&native->thread, nullptr, RunWork, &work_);
  if (error != 0) {
    errno = error;
    return false;
  }
  // Set only once the thread exists, so a failed Start leaves Join nothing to wait for and allows
  // another Start.
  native_ = std::move(native);
  return true;
}

void Thread::Join() {
  if (!native_) return;
  pthread_join(native_->thread, nullptr);
  native_.reset();
}

Mutex::Mutex() : native_(std::make_unique<Native>()) {}

Mutex::~Mutex() { pthread_mutex_destroy(&native_->mutex); }

void Mutex::Lock() { pthread_mutex_lock(&native_->mutex); }

void Mutex::Unlock() { pthread_mutex_unlock(&native_->mutex); }

}  // namespace platform
