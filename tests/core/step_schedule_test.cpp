#include "core/step_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

struct ScheduleCase {
  const char* name;
  int pause;                  // milliseconds
  std::int64_t most;          // steps one wake may take
  std::vector<int> wakes;     // milliseconds after the start
  std::vector<std::int64_t> steps;
  int nextDue;                // milliseconds after the start, after the last wake
};

TEST(StepSchedule, AWakeRunsTheStepsDueSinceTheLastOneAndNeverCatchesUpALongGap) {
  const std::vector<ScheduleCase> cases = {
      {"speed 4 on a 60 Hz display", 5, 20, {0, 17, 33, 50, 67}, {1, 3, 3, 4, 3}, 70},
      {"speed 3 woken at a 60 Hz display's ticks", 20, 5, {0, 17, 33, 50, 67, 83, 100}, {1, 0, 1, 1, 1, 1, 1}, 120},
      {"speed 0: one step a second", 1000, 1, {0, 999, 1000, 1999, 2000}, {1, 0, 1, 0, 1}, 3000},
      {"woken early: nothing due", 20, 5, {0, 5, 10, 19}, {1, 0, 0, 0}, 20},
      {"a long gap is not caught up", 5, 20, {0, 5, 3000, 3005}, {1, 1, 20, 1}, 3010},
      {"exactly as many as the most", 5, 4, {0, 20}, {1, 4}, 25},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StepSchedule::Clock::time_point start{};
    StepSchedule schedule(milliseconds(c.pause), start);
    std::vector<std::int64_t> steps;
    steps.reserve(c.wakes.size());
    for (const int at : c.wakes) steps.push_back(schedule.TakeDueAt(start + milliseconds(at), c.most));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(schedule.NextDue(), start + milliseconds(c.nextDue));
  }
}

// Woken at a 60 Hz display's rate for ten seconds, the schedule runs the speed's steps a second
// exactly, whatever the pause.
TEST(StepSchedule, KeepsTheSpeedsPaceWhateverTheWakesRate) {
  for (const int pause : {5, 20, 100, 500, 1000}) {
    SCOPED_TRACE(std::to_string(pause) + " ms");
    const StepSchedule::Clock::time_point start{};
    StepSchedule schedule(milliseconds(pause), start);
    std::int64_t steps = 0;
    for (int frame = 0; frame <= 600; ++frame) {
      steps += schedule.TakeDueAt(start + std::chrono::microseconds(frame * 16667), 100);
    }
    EXPECT_EQ(steps, 10000 / pause + 1);
  }
}

// A host that wakes when NextWakeAfter says, for one second of a 60 Hz display: it runs every step
// the speed asks for and wakes no more often than the display shows pictures.
TEST(StepSchedule, AHostWakingWhenToldWakesAtMostOnceAFrameAndRunsEveryStep) {
  const struct {
    const char* name;
    int pause;  // milliseconds
    std::int64_t steps;
    int wakes;
  } cases[] = {
      {"speed 4: every frame, three or four steps each", 5, 197, 60},
      {"speed 3: every step, one each", 20, 51, 51},
      {"speed 2", 100, 11, 11},
      {"speed 0", 1000, 2, 2},
  };
  const std::chrono::microseconds frame(16667);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StepSchedule::Clock::time_point start{};
    StepSchedule schedule(milliseconds(c.pause), start);
    std::int64_t steps = 0;
    int wakes = 0;
    for (auto wake = start; wake <= start + milliseconds(1000);) {
      const std::int64_t due = schedule.TakeDueAt(wake, 100);
      EXPECT_GE(due, 1) << "woken for nothing at " << (wake - start).count() << " ns";
      steps += due;
      ++wakes;
      const auto next = schedule.NextWakeAfter(wake, frame);
      EXPECT_GE(next - wake, frame);
      wake = next;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(wakes, c.wakes);
  }
}

TEST(StepSchedule, RestartMakesTheNextStepDueAtOnce) {
  const StepSchedule::Clock::time_point start{};
  StepSchedule schedule(milliseconds(100), start);
  EXPECT_EQ(schedule.TakeDueAt(start, 5), 1);
  schedule.RestartAt(start + milliseconds(30));
  EXPECT_EQ(schedule.TakeDueAt(start + milliseconds(30), 5), 1);
  EXPECT_EQ(schedule.NextDue(), start + milliseconds(130));
}

}  // namespace
