#include "core/copy_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using std::chrono::milliseconds;

struct PacingCase {
  const char* name;
  bool everyFrame;
  std::vector<int> finishedAt;  // milliseconds
  std::vector<bool> copied;
};

constexpr std::chrono::nanoseconds kSixtyHertz(16666667);

// On a 60 Hz display (16.667 ms a picture): the first frame is copied, then the first frame finished
// in each later refresh interval.
TEST(CopyPacing, CopiesAtMostOncePerRefreshIntervalUnlessEveryFrameIsAskedFor) {
  const std::vector<PacingCase> cases = {
      {"frames every 5 ms", false, {0, 5, 10, 15, 20, 25, 30, 35, 40}, {1, 0, 0, 0, 1, 0, 0, 1, 0}},
      {"frames slower than the display", false, {0, 20, 40, 100}, {1, 1, 1, 1}},
      {"a frame just short of the interval", false, {0, 16, 17, 33, 34}, {1, 0, 1, 0, 1}},
      {"full speed", true, {0, 1, 2, 3}, {1, 1, 1, 1}},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CopyPacing pacing(kSixtyHertz, c.everyFrame);
    const CopyPacing::Clock::time_point start{};
    std::vector<bool> copied;
    copied.reserve(c.finishedAt.size());
    for (const int at : c.finishedAt) copied.push_back(pacing.TakeCopyAt(start + milliseconds(at)));
    EXPECT_EQ(copied, c.copied);
  }
}

// Frames far faster than the display reach it at the display's rate, not less.
TEST(CopyPacing, FramesEveryMillisecondAreCopiedSixtyTimesASecond) {
  CopyPacing pacing(kSixtyHertz, false);
  int copies = 0;
  for (int at = 0; at < 1000; ++at) copies += pacing.TakeCopyAt(CopyPacing::Clock::time_point{} + milliseconds(at)) ? 1 : 0;
  EXPECT_EQ(copies, 60);
}

}  // namespace
