// A seed gives the same start factors in every program: the saver, the render tool, the Linux program
// and the web page draw them with the same generator and the same mapping onto a range, whatever C++
// library each is built with. The page's tests check the same table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/program_random.h"
#include "core/saver_settings.h"
#include "wave/wave_figure.h"

namespace {

struct SeededStart {
  std::uint32_t seed;
  std::int32_t maxFrq1;  // stored values: tenths
  std::int32_t maxFrq2;
  double frqX1, frqY1, frqX2, frqY2;
};

// Worked out apart from this code, from the Mersenne twister's published definition.
constexpr SeededStart kSeededStarts[] = {
    {0, 20, 20, 0.93, 1.00, 1.21, 1.43},
    {1, 20, 20, 0.70, 1.69, 1.22, 1.58},
    {7, 20, 20, 0.12, 0.38, 1.32, 0.54},
    {42, 20, 20, 0.63, 1.35, 1.61, 0.31},
    {86399999, 20, 20, 0.07, 1.33, 0.65, 0.34},
    {4294967295, 20, 20, 0.16, 0.18, 1.55, 0.95},
    {7, 10, 30, 0.05, 0.15, 2.10, 0.86},
};

TEST(SeededStart, ASeedGivesTheSameStartFactorsEverywhere) {
  for (const SeededStart& c : kSeededStarts) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", MaxFrq1 " + std::to_string(c.maxFrq1) + ", MaxFrq2 " +
                 std::to_string(c.maxFrq2));
    TSaverSettings settings;
    settings.MaxFrq1 = c.maxFrq1;
    settings.MaxFrq2 = c.maxFrq2;
    WaveFigure figure(settings);
    LockedGenerator generator;
    figure.Start(RandomSource{&generator, [&c] { return c.seed; }});
    EXPECT_NEAR(figure.FrqX1, c.frqX1, 1e-9);
    EXPECT_NEAR(figure.FrqY1, c.frqY1, 1e-9);
    EXPECT_NEAR(figure.FrqX2, c.frqX2, 1e-9);
    EXPECT_NEAR(figure.FrqY2, c.frqY2, 1e-9);
  }
}

}  // namespace
