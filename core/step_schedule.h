#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

// When an animation's steps fall due: one every `pause`, counted from the start, so the figure keeps
// the speed's pace however often its host wakes. A host that wakes once a display frame runs the
// steps that fell due since its last wake and shows them with one copy.
//
// A wake that comes much later than the schedule (the display was off, the window hidden, the
// machine asleep) does not run what was missed: at most `most` steps are taken, and the schedule
// starts again from that wake, so the figure goes on from where it stopped.
class StepSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // A wake this late after its steps fell due (a machine that was asleep or starved, a hidden
  // surface, a late callback) does not catch up on more than this.
  static constexpr Clock::duration kLongestCatchUp = std::chrono::milliseconds(100);

  // The most steps a wake takes at `pause` (above 0): those of kLongestCatchUp, at least one.
  static std::int64_t MostStepsPerWake(Clock::duration pause) {
    return std::max<std::int64_t>(1, kLongestCatchUp / pause);
  }

  // The first step falls due at `start`. `pause` above 0.
  StepSchedule(Clock::duration pause, Clock::time_point start) : pause_(pause), nextDue_(start) {}

  // How many steps are due at `now` (at most `most`, at least 1 of them when any is), counted as run.
  std::int64_t TakeDueAt(Clock::time_point now, std::int64_t most) {
    if (now < nextDue_) return 0;
    const std::int64_t due = (now - nextDue_) / pause_ + 1;
    if (due > most) {
      nextDue_ = now + pause_;
      return most;
    }
    nextDue_ += due * pause_;
    return due;
  }

  // When the next step falls due.
  Clock::time_point NextDue() const { return nextDue_; }

  // When a host that woke at `wake` and wakes at most once a `frame` (a display frame) wakes next:
  // when the next step falls due, but not before a frame has passed.
  Clock::time_point NextWakeAfter(Clock::time_point wake, Clock::duration frame) const {
    return std::max(nextDue_, wake + frame);
  }

  // The schedule starts again: the next step falls due at `now`.
  void RestartAt(Clock::time_point now) { nextDue_ = now; }

 private:
  Clock::duration pause_;
  Clock::time_point nextDue_;
};
