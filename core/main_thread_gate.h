#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/handoff.h"

// How an animation's worker thread reaches the main thread, how it pauses between frames, and how
// a host waits for its animations.
//
// The worker asks the main thread to run calls (Synchronize) and reports the end of its run and any
// error that ended it. The main thread serves these requests whenever it serves its message queue,
// in any loop. A platform derives from this and supplies Post (queue a call for the main thread,
// from any thread) and ServeOne (main thread: wait for and handle the next message or call).
//
// A host owns one gate for its surface. Every derived gate's destructor must call
// ServeUntilRunsEnded() first, so no animation can outlive the gate or the surface it draws on.
class MainThreadGate {
 public:
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  // `onUncaughtError` runs on the main thread with an error that ended an animation's run.
  explicit MainThreadGate(ErrorHandler onUncaughtError);
  virtual ~MainThreadGate();
  MainThreadGate(const MainThreadGate&) = delete;
  MainThreadGate& operator=(const MainThreadGate&) = delete;

  // Worker side. Runs `call` on the main thread and waits until it has returned; rethrows what it
  // threw. After each call that returns normally the main thread runs Present(), once the worker
  // has been let go; an error Present raises therefore leaves through the main thread's handling
  // of the posted call, not through the worker.
  void Synchronize(const std::function<void()>& call);
  // Worker side: the pause between two frames. The standard library's sleep by default; a platform
  // whose own costs less supplies it.
  virtual void Pause(std::chrono::milliseconds time);
  // Worker side, without waiting: the main thread runs Present() when it next serves its queue.
  void RequestPresent();
  // Worker side: an error ended the run; the main thread hands it to the error handler.
  void ReportUncaughtError(std::exception_ptr error);

  // Main thread: while held, the workers start no further frame (nobody can see one: the display is
  // off); released, they go on from where they were. A gate that is draining its runs holds nothing.
  void Hold(bool held);
  // Worker side, before each frame: returns once the gate does not hold the frames. Waiting, it looks
  // again at least once a second, whatever wakes it.
  void WaitWhileHeld();

  // Main thread: a run was started through this gate.
  void RunStarted() { ++activeRuns_; }
  // Worker side, its last touch of the gate: the run has ended and its object is gone.
  void RunEnded();
  // Main thread: serves the queue until every run started through this gate has ended. A quit
  // request taken meanwhile is posted again afterwards, so the loop it was meant for still sees it.
  void ServeUntilRunsEnded();
  int ActiveRuns() const { return activeRuns_; }

 protected:
  // Any thread: queues `call` to run on the main thread. Must not fail while the gate exists, and
  // must not touch the gate once the call can be seen by the main thread (which may then destroy it).
  virtual void Post(std::function<void()> call) = 0;
  // Main thread: waits for the next queued item and handles it. Returns false when it took a quit
  // request (its code in `quitCode`) instead.
  virtual bool ServeOne(int& quitCode) = 0;
  // Main thread: puts a quit request taken by ServeUntilRunsEnded back.
  virtual void RepostQuit(int quitCode) = 0;
  // Main thread: shows the surface's current picture. Empty by default.
  virtual void Present() {}
  // Any thread: a handoff for the answers to synchronous calls, made once for each call that runs
  // at the same time as others and then reused. The standard library's by default.
  virtual std::unique_ptr<Handoff> MakeHandoff();

 private:
  struct PendingCall;
  // Any thread: an answer slot for one synchronous call, and back to the spares when it is over.
  std::shared_ptr<PendingCall> TakeSpareCall();
  void KeepSpareCall(std::shared_ptr<PendingCall> pending);

  ErrorHandler onUncaughtError_;
  std::mutex holdMutex_;
  std::condition_variable released_;
  bool held_ = false;      // guarded by holdMutex_
  bool draining_ = false;  // guarded by holdMutex_
  int activeRuns_ = 0;  // main thread only
  std::mutex spareMutex_;
  std::vector<std::shared_ptr<PendingCall>> spareCalls_;  // guarded by spareMutex_
};
