/*
 * Decides at each wake how many steps to run, what to commit and when to wake again. At is the
 * entry: with no callback awaited it asks Ready, whose commits all pass through Committed, which
 * starts the next wait. FrameDone or Restart ends that wait.
 */
#include "wayland/step_pacing.h"

StepPacing::StepPacing(Clock::duration pause, Clock::time_point start) {
  if (pause > Clock::duration::zero()) {
    schedule_.emplace(pause, start);
    mostSteps_ = StepSchedule::MostStepsPerWake(pause);
  }
}

void StepPacing::Restart(Clock::time_point now) {
  if (schedule_) schedule_->RestartAt(now);
  awaitingFrame_ = false;
}

StepPacing::Plan StepPacing::At(Clock::time_point now, bool canDraw) {
  if (!awaitingFrame_) return Ready(now, canDraw);
  // Steps without committing and asks to be woken at once; with a pause, or after the limit, the
  // empty plan below waits for an event.
  if (!schedule_ && now - committedAt_ < kUnshownStepping) return {1, Commit::kNone, now};
  return {};
}

StepPacing::Plan StepPacing::Ready(Clock::time_point now, bool canDraw) {
  if (!canDraw) return {};  // a buffer's release wakes the loop
  if (!schedule_) return Committed(now, {1, Commit::kPicture, {}});
  if (const std::int64_t due = schedule_->TakeDueAt(now, mostSteps_); due > 0) {
    return Committed(now, {due, Commit::kPicture, {}});
  }
  // With a 50 ms limit, a step due in 30 ms asks for a callback, while one due in 200 ms sets a
  // clock wake.
  if (schedule_->NextDue() - now <= kFrameWaitLimit) return Committed(now, {0, Commit::kFrameRequestOnly, {}});
  return {0, Commit::kNone, schedule_->NextDue()};
}

StepPacing::Plan StepPacing::Committed(Clock::time_point now, Plan plan) {
  awaitingFrame_ = true;
  committedAt_ = now;
  // With a schedule only the callback is worth waking for; without one, stepping goes on at once.
  plan.wakeAt = schedule_ ? Clock::time_point::max() : now;
  return plan;
}
