/*
 * Checks that ScreenSeed gives milliseconds + screen * 86400000, one day for each screen: 1234 ms
 * on screen 1 gives 86401234.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "core/program_random.h"

namespace {

TEST(ScreenSeed, ThePrimaryScreenSeedsFromTheClockAndEveryOtherScreenFromADayOfItsOwn) {
  const struct {
    std::uint32_t milliseconds;
    std::uint32_t screen;
    std::uint32_t seed;
  } cases[] = {
      {0, 0, 0},
      {1234, 0, 1234},
      {86399999, 0, 86399999},
      {1234, 1, 86401234},
      {86399999, 1, 172799999},
      {0, 2, 172800000},
      {1234, 48, 4147201234},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.milliseconds) + " ms, screen " + std::to_string(c.screen));
    EXPECT_EQ(ScreenSeed(c.milliseconds, c.screen), c.seed);
  }
}

TEST(ScreenSeed, RunsStartedInTheSameMillisecondOnDifferentScreensNeverShareASeed) {
  for (const std::uint32_t milliseconds : {0u, 43200000u, 86399999u}) {
    std::set<std::uint32_t> seeds;
    // Screens 0 to 48 are all that fit: 49 days end at 4233600000, below 2^32 = 4294967296, while
    // a fiftieth day would reach 4320000000 and wrap round.
    for (std::uint32_t screen = 0; screen < 49; ++screen) seeds.insert(ScreenSeed(milliseconds, screen));
    EXPECT_EQ(seeds.size(), 49u) << milliseconds << " ms";
  }
}

}  // namespace
