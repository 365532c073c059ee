#pragma once

#include <chrono>
#include <cstdint>

// Frames per second over the last whole second or more, for the -fps overlay.
class FrameRateMeter {
 public:
  using Clock = std::chrono::steady_clock;

  void CountFrame(Clock::time_point now);
  double PerSecond() const { return rate_; }

 private:
  Clock::time_point since_{};
  std::int64_t frames_ = -1;  // the first frame only starts the clock
  double rate_ = 0;
};
