#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/step_schedule.h"

// When one surface runs the figure's steps and commits, with the compositor's frame callbacks as the
// display's clock. A commit asks for a frame callback; until it comes, nothing is drawn for the
// surface, so a surface the compositor does not show (an output powered off, a hidden workspace)
// costs nothing, and the figure goes on from where it stopped when the callbacks come again.
//
// With a pause between steps (speeds 0 to 4) the steps that fell due since the last wake run and are
// shown with one commit, at most once per display frame: when none is due at a callback but one will
// be within a few frames, the surface asks for the next callback without drawing (an empty commit);
// a step further away is waited for on the clock. Without a pause (the fastest speed) the figure steps
// as fast as the machine goes and every callback shows the latest step; while a callback is overdue
// (the surface hidden) it stops stepping after a short while.
class StepPacing {
 public:
  using Clock = std::chrono::steady_clock;

  // A step due within this is waited for on the display's frame callbacks, a later one on the clock.
  static constexpr Clock::duration kFrameWaitLimit = std::chrono::milliseconds(50);
  // Without a pause: how long after a commit the figure keeps stepping while the callback is awaited.
  static constexpr Clock::duration kUnshownStepping = std::chrono::milliseconds(100);

  enum class Commit { kNone, kPicture, kFrameRequestOnly };
  struct Plan {
    std::int64_t steps = 0;                                // to run now
    Commit commit = Commit::kNone;                          // after them
    Clock::time_point wakeAt = Clock::time_point::max();  // when to ask again if no event comes first
  };

  // `pause` 0: as fast as the machine goes. The first step falls due at `start`.
  StepPacing(Clock::duration pause, Clock::time_point start);

  // What to do at `now`; the steps it gives are counted as run and its commit as made. `canDraw`:
  // a buffer is free to draw into (a picture waits for one; its steps wait with it).
  Plan At(Clock::time_point now, bool canDraw);
  // The frame callback of the last commit came.
  void FrameDone() { awaitingFrame_ = false; }
  // A fresh figure: its first step is due at once, whatever callback is awaited.
  void Restart(Clock::time_point now);

 private:
  Plan Ready(Clock::time_point now, bool canDraw);
  Plan Committed(Clock::time_point now, Plan plan);

  std::optional<StepSchedule> schedule_;  // none without a pause
  std::int64_t mostSteps_ = 1;
  bool awaitingFrame_ = false;
  Clock::time_point committedAt_{};
};
