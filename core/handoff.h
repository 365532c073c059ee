#pragma once

#include <condition_variable>
#include <mutex>

// One thread's word to another that waits for it: Wait returns once Give has been called since
// the previous Wait returned. One waiter and one giver at a time, used again and again.
class Handoff {
 public:
  Handoff() = default;
  virtual ~Handoff() = default;
  Handoff(const Handoff&) = delete;
  Handoff& operator=(const Handoff&) = delete;

  virtual void Give() = 0;
  virtual void Wait() = 0;
};

// The standard library's handoff: a mutex and a condition variable.
class StandardHandoff final : public Handoff {
 public:
  void Give() override {
    {
      const std::lock_guard lock(mutex_);
      given_ = true;
    }
    // Notified outside the lock, so the waiter does not wake only to block on the mutex again. A
    // notification still on its way when the handoff is used again only wakes the next Wait early; it
    // looks at `given_` and waits on.
    givenChanged_.notify_one();
  }

  void Wait() override {
    std::unique_lock lock(mutex_);
    givenChanged_.wait(lock, [this] { return given_; });
    given_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable givenChanged_;
  bool given_ = false;  // guarded by mutex_
};
