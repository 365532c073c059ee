#pragma once

// The WebAssembly build of libc++ has no threads, so <mutex> declares no std::mutex. The page runs
// the engine on the browser's one thread, where a lock never has to wait: this supplies the two
// names the engine uses, as locks that do nothing. The build force-includes it in every source.
#include <mutex>

namespace std {

class mutex {
 public:
  constexpr mutex() noexcept = default;
  mutex(const mutex&) = delete;
  mutex& operator=(const mutex&) = delete;
  void lock() {}
  bool try_lock() { return true; }
  void unlock() {}
};

template <class Mutex>
class lock_guard {
 public:
  explicit lock_guard(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
  ~lock_guard() { mutex_.unlock(); }
  lock_guard(const lock_guard&) = delete;
  lock_guard& operator=(const lock_guard&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace std
