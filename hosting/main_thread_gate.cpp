#include "hosting/main_thread_gate.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

MainThreadGate::MainThreadGate(ErrorHandler onUncaughtError) : onUncaughtError_(std::move(onUncaughtError)) {}

MainThreadGate::~MainThreadGate() {
  // A derived gate drains its runs before it goes; a run still active here would draw on a
  // released surface and post to a gate that no longer exists.
  if (activeRuns_ != 0) std::terminate();
}

namespace {

// The answer to one synchronous call, shared so that neither side can see it destroyed early.
struct PendingCall {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  std::exception_ptr error;
};

}  // namespace

void MainThreadGate::Synchronize(const std::function<void()>& call) {
  auto pending = std::make_shared<PendingCall>();
  // `call` stays valid: this thread waits below until the main thread is done with it.
  Post([this, &call, pending] {
    std::exception_ptr error;
    try {
      call();
      Present();
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard lock(pending->mutex);
    pending->error = error;
    pending->done = true;
    pending->answered.notify_one();
  });
  std::unique_lock lock(pending->mutex);
  pending->answered.wait(lock, [&] { return pending->done; });
  if (pending->error) std::rethrow_exception(pending->error);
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

void MainThreadGate::ServeUntilRunsEnded() {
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
