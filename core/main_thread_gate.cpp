#include "core/main_thread_gate.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

MainThreadGate::MainThreadGate(ErrorHandler onUncaughtError) : onUncaughtError_(std::move(onUncaughtError)) {}

MainThreadGate::~MainThreadGate() {
  // A derived gate drains its runs before it goes; a run still active here would draw on a
  // released surface and post to a gate that no longer exists.
  if (activeRuns_ != 0) std::terminate();
}

// The answer to one synchronous call. Shared between the waiting worker, the posted call and the
// gate's spares, so that no side can see it destroyed early.
struct MainThreadGate::PendingCall {
  std::unique_ptr<Handoff> answered;
  std::exception_ptr error;  // set before the answer is given, taken after it has come
};

std::unique_ptr<Handoff> MainThreadGate::MakeHandoff() { return std::make_unique<StandardHandoff>(); }

void MainThreadGate::Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

std::shared_ptr<MainThreadGate::PendingCall> MainThreadGate::TakeSpareCall() {
  {
    const std::lock_guard lock(spareMutex_);
    if (!spareCalls_.empty()) {
      std::shared_ptr<PendingCall> pending = std::move(spareCalls_.back());
      spareCalls_.pop_back();
      return pending;
    }
  }
  // Reused rather than made per call: a handoff may hold kernel objects (with MinGW's threads a
  // condition variable is two semaphores), and under Wine making and closing each is a round trip
  // to the server.
  auto pending = std::make_shared<PendingCall>();
  pending->answered = MakeHandoff();
  return pending;
}

void MainThreadGate::KeepSpareCall(std::shared_ptr<PendingCall> pending) {
  const std::lock_guard lock(spareMutex_);
  spareCalls_.push_back(std::move(pending));
}

void MainThreadGate::Synchronize(const std::function<void()>& call) {
  std::shared_ptr<PendingCall> pending = TakeSpareCall();
  // `call` stays valid: this thread waits below until the main thread is done with it.
  Post([this, &call, pending] {
    try {
      call();
    } catch (...) {
      pending->error = std::current_exception();
    }
    const bool failed = pending->error != nullptr;  // once answered, the worker takes the error
    // This call's own reference keeps `pending` alive. From here on the worker may drop `call`.
    pending->answered->Give();
    // The picture is shown after the worker has been let go, so its way back (waking, its pause, its
    // next request) overlaps the copy to the screen instead of following it. Between frames only this
    // thread draws on the surface, and the gate stays alive until this thread has served the run's
    // end, which cannot happen before this call returns.
    if (!failed) Present();
  });
  pending->answered->Wait();
  std::exception_ptr error = std::exchange(pending->error, nullptr);
  KeepSpareCall(std::move(pending));
  if (error) std::rethrow_exception(error);
}

void MainThreadGate::RequestPresent() {
  Post([this] { Present(); });
}

void MainThreadGate::ReportUncaughtError(std::exception_ptr error) {
  Post([this, error = std::move(error)] { onUncaughtError_(error); });
}

void MainThreadGate::RunEnded() {
  // The decrement happens on the main thread: until it has run, the gate stays alive, so this
  // post is safe, and it is the worker's last touch of the gate.
  Post([this] { --activeRuns_; });
}

void MainThreadGate::Hold(bool held) {
  {
    const std::lock_guard lock(holdMutex_);
    held_ = held && !draining_;
  }
  released_.notify_all();
}

void MainThreadGate::WaitWhileHeld() {
  std::unique_lock lock(holdMutex_);
  while (held_) released_.wait_for(lock, std::chrono::seconds(1));
}

void MainThreadGate::ServeUntilRunsEnded() {
  {
    // A held worker would never see that it was told to stop.
    const std::lock_guard lock(holdMutex_);
    draining_ = true;
  }
  Hold(false);
  bool quitTaken = false;
  int quitCode = 0;
  while (activeRuns_ > 0) {
    int code = 0;
    if (!ServeOne(code)) {
      quitTaken = true;
      quitCode = code;
    }
  }
  if (quitTaken) RepostQuit(quitCode);
}
