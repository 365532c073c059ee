#pragma once

// SIGTERM and SIGINT as something a poll() can wait for: the handlers write a byte to a pipe whose
// reading end wakes the frame loop at once, whatever pause it is in.
class StopSignals {
 public:
  StopSignals();  // installs the handlers; one instance per process
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  int WakeDescriptor() const;  // readable once a signal arrived
  bool Arrived() const;
};
