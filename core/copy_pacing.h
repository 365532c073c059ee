#pragma once

#include <chrono>

// When a finished frame is copied to the screen. A display shows one picture per refresh interval,
// so copying more often costs work and shows nothing more: the frames finished within one interval
// are drawn but only the first is copied, and the next copy shows everything they changed. The
// intervals keep their phase, so frames a little faster than the display still reach it at its rate.
// An animation without a pause between its frames, the fastest speed, has every frame copied: there
// the user asked for the machine's pace, and the copy is part of it.
class CopyPacing {
 public:
  using Clock = std::chrono::steady_clock;

  CopyPacing(Clock::duration refreshInterval, bool everyFrame)
      : interval_(refreshInterval), everyFrame_(everyFrame) {}

  // Whether the frame finished at `now` is copied.
  bool TakeCopyAt(Clock::time_point now) {
    if (everyFrame_) return true;
    if (copied_ && now < nextCopy_) return false;
    // Late by a whole interval or more (a slow frame, a pause): start a new phase from now.
    const bool inPhase = copied_ && now - nextCopy_ < interval_;
    nextCopy_ = (inPhase ? nextCopy_ : now) + interval_;
    copied_ = true;
    return true;
  }

 private:
  Clock::duration interval_;
  bool everyFrame_;
  bool copied_ = false;
  Clock::time_point nextCopy_{};  // once copied_
};
