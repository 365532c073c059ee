#pragma once

#include <windows.h>

#include "core/handoff.h"

// A handoff on a slim reader/writer lock and a condition variable. Neither is a kernel object:
// Windows waits and wakes on them with keyed events, and Wine within the process (futexes), where
// the standard library's condition variable (with MinGW's threads, two semaphores) costs a round
// trip to the Wine server on each side.
class SrwHandoff final : public Handoff {
 public:
  void Give() override {
    AcquireSRWLockExclusive(&lock_);
    given_ = true;
    ReleaseSRWLockExclusive(&lock_);
    // Woken outside the lock, so the waiter does not wake only to wait for the lock again.
    WakeConditionVariable(&givenChanged_);
  }

  void Wait() override {
    AcquireSRWLockExclusive(&lock_);
    while (!given_) SleepConditionVariableSRW(&givenChanged_, &lock_, INFINITE, 0);
    given_ = false;
    ReleaseSRWLockExclusive(&lock_);
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  CONDITION_VARIABLE givenChanged_ = CONDITION_VARIABLE_INIT;
  bool given_ = false;  // guarded by lock_
};
