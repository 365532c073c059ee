#pragma once

#include <windows.h>

#include <gtest/gtest.h>

// Serialises the test programs that change what every process of the Wine prefix sees (files in the
// system directory, the current user's desktop settings): CTest runs test programs in parallel.
// A named mutex, so it is held per thread and may be taken again by its holder; one abandoned by a
// crashed test program passes to the next waiter.
class PrefixStateLock {
 public:
  PrefixStateLock() : mutex_(CreateMutexA(nullptr, FALSE, "TidewispTestsPrefixState")) {
    if (mutex_ == nullptr) {
      ADD_FAILURE() << "CreateMutexA failed: " << GetLastError();
      return;
    }
    const DWORD waited = WaitForSingleObject(mutex_, INFINITE);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (!held_) ADD_FAILURE() << "waiting for the prefix state lock failed: " << GetLastError();
  }
  ~PrefixStateLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  PrefixStateLock(const PrefixStateLock&) = delete;
  PrefixStateLock& operator=(const PrefixStateLock&) = delete;

 private:
  HANDLE mutex_;
  bool held_ = false;
};
