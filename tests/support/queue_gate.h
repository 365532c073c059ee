#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "core/main_thread_gate.h"

// A main thread of the portable tests' own: the calls that animations post wait in a queue until
// the test serves it. Uncaught errors are kept for the test to look at.
class QueueGate final : public MainThreadGate {
 public:
  QueueGate() : MainThreadGate([this](const std::exception_ptr& error) { errors.push_back(error); }) {}
  ~QueueGate() override { ServeUntilRunsEnded(); }

  // Serves queued calls until `done` holds (checked before each wait).
  void ServeUntil(const std::function<bool()>& done) {
    int ignored = 0;
    while (!done()) ServeOne(ignored);
  }
  // Serves `count` queued calls (each may be a frame, a present or a run's end).
  void ServeCalls(int count) {
    int ignored = 0;
    for (int i = 0; i < count; ++i) ServeOne(ignored);
  }
  // Blocks until at least `count` items wait in the queue (posted by a worker).
  void WaitForPending(std::size_t count) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return queue_.size() >= count; });
  }
  // How many items wait in the queue now.
  std::size_t Pending() {
    const std::lock_guard lock(mutex_);
    return queue_.size();
  }
  // Queues a quit request, as a message loop's quit message.
  void PostQuit(int code) { Enqueue(Item{nullptr, code}); }

  // Worker side: the pauses between frames, counted, and the length of the last one.
  void Pause(std::chrono::milliseconds time) override {
    lastPause = time;
    ++pauses;
    MainThreadGate::Pause(time);
  }

  std::atomic<int> pauses{0};
  std::atomic<std::chrono::milliseconds> lastPause{};
  int presents = 0;                        // main thread only
  std::vector<std::exception_ptr> errors;  // main thread only
  std::optional<int> repostedQuit;         // main thread only

 protected:
  void Post(std::function<void()> call) override { Enqueue(Item{std::move(call), 0}); }

  bool ServeOne(int& quitCode) override {
    Item item;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return !queue_.empty(); });
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!item.call) {
      quitCode = item.quitCode;
      return false;
    }
    item.call();
    return true;
  }

  void RepostQuit(int quitCode) override { repostedQuit = quitCode; }
  void Present() override { ++presents; }

 private:
  struct Item {
    std::function<void()> call;  // empty: a quit request
    int quitCode = 0;
  };
  // Notifies under the lock: once the item is visible, the main thread may destroy the gate.
  void Enqueue(Item item) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
    ready_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Item> queue_;
};
