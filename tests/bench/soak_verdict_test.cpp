/*
 * Checks the verdict of Leaked on made-up samples of a run, each a handle count and a number of
 * private bytes.
 */
#include <gtest/gtest.h>

#include "bench/resource_growth.h"

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

ProcessResources Holding(std::uint32_t handles, std::uint64_t privateBytes) {
  ProcessResources resources;
  resources.handles = handles;
  resources.privateBytes = privateBytes;
  return resources;
}

// Settled, middle and last samples of a run that settled at 10 MiB and 30 handles (memory noise:
// 1 MiB, handle noise: 3).
TEST(SoakVerdict, ALeakIsGrowthThatGoesOnAndAOneTimeCostIsNot) {
  // Growth has to pass the noise and also go on after the middle sample. 600 KiB and then 524 KiB
  // make 1124 KiB, past the 1 MiB of noise, so that is a leak; 400 KiB twice makes 800 KiB and is
  // not. A 2 MiB jump before the middle sample is a one-time cost, but the same jump after it
  // counts as a leak, since no later sample shows it levelling off.
  const struct {
    const char* run;
    ProcessResources settled, middle, last;
    bool leaked;
  } cases[] = {
      {"flat, with jitter", Holding(30, 10 * kMiB), Holding(31, 10 * kMiB + 60 * 1024), Holding(30, 10 * kMiB), false},
      {"memory rose 2 MiB once, early, then stayed", Holding(30, 10 * kMiB), Holding(30, 12 * kMiB),
       Holding(30, 12 * kMiB), false},
      {"memory grew steadily by 2 MiB", Holding(30, 10 * kMiB), Holding(30, 11 * kMiB), Holding(30, 12 * kMiB), true},
      {"memory grew steadily, just past the noise", Holding(30, 10 * kMiB), Holding(30, 10 * kMiB + 600 * 1024),
       Holding(30, 11 * kMiB + 100 * 1024), true},
      {"memory rose 2 MiB once, late", Holding(30, 10 * kMiB), Holding(30, 10 * kMiB), Holding(30, 12 * kMiB), true},
      {"memory grew steadily but less than the noise", Holding(30, 10 * kMiB), Holding(30, 10 * kMiB + 400 * 1024),
       Holding(30, 10 * kMiB + 800 * 1024), false},
      {"a handle a sample", Holding(30, 10 * kMiB), Holding(35, 10 * kMiB), Holding(40, 10 * kMiB), true},
      {"five handles once, early", Holding(30, 10 * kMiB), Holding(35, 10 * kMiB), Holding(35, 10 * kMiB), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    EXPECT_EQ(Leaked(c.settled, c.middle, c.last), c.leaked);
  }
}

}  // namespace
