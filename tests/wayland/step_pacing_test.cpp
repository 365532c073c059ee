// When a surface steps its figure and commits, paced by frame callbacks: scenarios of callbacks and
// wakes, each with the plans it must give.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "wayland/step_pacing.h"

namespace {

using Commit = StepPacing::Commit;
using std::chrono::milliseconds;

// The two wakes ask StepPacing for a plan, which is checked; kFrameDone and kRestart return
// nothing, so their effect shows in the plan of the next wake.
enum class Happens { kWake, kWakeWithoutBuffer, kFrameDone, kRestart };
// Zero can't stand for "no wake", as it is a real expected time: the speed 5 case wakes at 0 ms.
constexpr int kNever = -1;

// The defaults let a kFrameDone or kRestart row stop after two values; the rest is not compared
// for those rows.
struct Moment {
  int atMilliseconds;
  Happens happens;
  // For the wakes: the plan.
  std::int64_t steps = 0;
  Commit commit = Commit::kNone;
  int wakeAtMilliseconds = kNever;
};

// The step counts follow from the pause. With 5 ms, the step at 0 leaves those due at 5, 10 and 15
// for the callback at 16, then 20, 25 and 30 for the one at 33: three each time. After 10 s
// without a callback, the 100 ms limit gives 100 / 5 = 20 steps. With 20 ms nothing is due yet at
// 16, so only a frame request goes out, and the step due at 20 is drawn at 33.
TEST(StepPacing, StepsDueAtFrameCallbacksAndNothingWithoutThem) {
  static const struct {
    const char* name;
    int pauseMilliseconds;
    std::vector<Moment> moments;
  } cases[] = {
      {"speed 4: the steps due since the last callback, one commit",
       5,
       {{0, Happens::kWake, 1, Commit::kPicture},
        {3, Happens::kWake, 0, Commit::kNone},  // awaiting the callback
        {16, Happens::kFrameDone},
        {16, Happens::kWake, 3, Commit::kPicture},
        {33, Happens::kFrameDone},
        {33, Happens::kWake, 3, Commit::kPicture}}},
      {"no callback, no step: hidden for 10 s, then at most 100 ms of steps and on from there",
       5,
       {{0, Happens::kWake, 1, Commit::kPicture},
        {10000, Happens::kWake, 0, Commit::kNone},
        {10000, Happens::kFrameDone},
        {10000, Happens::kWake, 20, Commit::kPicture},
        {10016, Happens::kFrameDone},
        {10016, Happens::kWake, 3, Commit::kPicture}}},
      {"speed 0: a step far away is waited for on the clock",
       1000,
       {{0, Happens::kWake, 1, Commit::kPicture},
        {16, Happens::kFrameDone},
        {16, Happens::kWake, 0, Commit::kNone, 1000},
        {1000, Happens::kWake, 1, Commit::kPicture}}},
      {"speed 3: a step due within a few frames is waited for on the frames",
       20,
       {{0, Happens::kWake, 1, Commit::kPicture},
        {16, Happens::kFrameDone},
        {16, Happens::kWake, 0, Commit::kFrameRequestOnly},
        {33, Happens::kFrameDone},
        {33, Happens::kWake, 1, Commit::kPicture}}},
      {"a picture waits for a free buffer, and so do its steps",
       5,
       {{0, Happens::kWake, 1, Commit::kPicture},
        {16, Happens::kFrameDone},
        {16, Happens::kWakeWithoutBuffer, 0, Commit::kNone},
        {18, Happens::kWake, 3, Commit::kPicture}}},
      {"a fresh figure draws at once, whatever callback is awaited",
       1000,
       {{0, Happens::kWake, 1, Commit::kPicture},
        {5, Happens::kRestart},
        {5, Happens::kWake, 1, Commit::kPicture}}},
      {"speed 5: steps go on until a callback is overdue, and every callback shows the latest",
       0,
       {{0, Happens::kWake, 1, Commit::kPicture, 0},
        {1, Happens::kWake, 1, Commit::kNone, 1},
        {50, Happens::kWake, 1, Commit::kNone, 50},
        {150, Happens::kWake, 0, Commit::kNone},
        {150, Happens::kFrameDone},
        {150, Happens::kWake, 1, Commit::kPicture, 150}}},
  };
  // Times are offsets from this fixed point, so the scenarios need no sleeping and no reading of
  // the clock.
  const StepPacing::Clock::time_point start{};
  const auto at = [&start](int millisecondsFromStart) { return start + milliseconds(millisecondsFromStart); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts afresh, but its moments share one pacing, so their order matters: a plan
    // depends on the wakes and callbacks before it.
    StepPacing pacing(milliseconds(c.pauseMilliseconds), start);
    for (const Moment& moment : c.moments) {
      SCOPED_TRACE("at " + std::to_string(moment.atMilliseconds) + " ms");
      switch (moment.happens) {
        case Happens::kFrameDone:
          pacing.FrameDone();
          break;
        case Happens::kRestart:
          pacing.Restart(at(moment.atMilliseconds));
          break;
        case Happens::kWake:
        case Happens::kWakeWithoutBuffer: {
          // The second argument says whether a buffer is free; only kWakeWithoutBuffer passes
          // false.
          const StepPacing::Plan plan = pacing.At(at(moment.atMilliseconds), moment.happens == Happens::kWake);
          EXPECT_EQ(plan.steps, moment.steps);
          EXPECT_EQ(plan.commit, moment.commit);
          // A plan without a wake on the clock holds the latest time point there is, which kNever
          // is turned into here.
          EXPECT_EQ(plan.wakeAt, moment.wakeAtMilliseconds == kNever ? StepPacing::Clock::time_point::max()
                                                                     : at(moment.wakeAtMilliseconds));
          break;
        }
      }
    }
  }
}

}  // namespace
