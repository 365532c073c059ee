#pragma once

// SIGUSR1 as something a poll() can wait for: while an instance lives the signal is blocked and
// queued for its descriptor instead of ending the process, so a user (or a test) can ask the running
// program for its counts without stopping it.
class CountSignal {
 public:
  CountSignal();  // one instance per process, made before any thread
  ~CountSignal();
  CountSignal(const CountSignal&) = delete;
  CountSignal& operator=(const CountSignal&) = delete;

  int WakeDescriptor() const { return descriptor_; }  // readable once the signal arrived
  // Whether the signal arrived since the last call; takes it.
  bool Take() const;

 private:
  int descriptor_ = -1;
};
