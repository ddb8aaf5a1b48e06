/*
 * Runs a std::function on a C runtime thread and wraps a critical section as a mutex. The work is
 * kept in the Thread and its address handed to the new thread, so the Thread must outlive the run;
 * the destructor's Join makes sure of that.
 */
#include <windows.h>

#include <process.h>

#include "platform/thread.h"
#include "platform/win32/scoped_handle.h"

namespace platform {

struct Thread::Native {
  explicit Native(HANDLE handle) : thread(handle) {}
  ScopedHandle thread;
};

struct Mutex::Native {
  CRITICAL_SECTION section;
};

namespace {

unsigned __stdcall RunWork(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return 0;
}

}  // namespace

Thread::Thread() = default;

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> work) {
  // A second Start before Join fails; after Join the Thread can start again.
  if (native_) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  work_ = std::move(work);
  // The C runtime's own start, so that its per-thread state is set up.
  const uintptr_t thread = _beginthreadex(nullptr, 0, RunWork, &work_, 0, nullptr);
  if (thread == 0) {
    // Failure always carries some reason.
    if (GetLastError() == 0) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  native_ = std::make_unique<Native>(reinterpret_cast<HANDLE>(thread));
  return true;
}

void Thread::Join() {
  // Waits without limit; a Thread never started returns at once.
  if (!native_) return;
  WaitForSingleObject(native_->thread.get(), INFINITE);
  native_.reset();
}

Mutex::Mutex() : native_(std::make_unique<Native>()) { InitializeCriticalSection(&native_->section); }

Mutex::~Mutex() { DeleteCriticalSection(&native_->section); }

void Mutex::Lock() { EnterCriticalSection(&native_->section); }

void Mutex::Unlock() { LeaveCriticalSection(&native_->section); }

}  // namespace platform
