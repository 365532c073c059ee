/*
 * Checks four pieces of wave arithmetic against values worked out by hand: a signed remainder, a
 * step that turns at its bounds, a random value drawn in hundredths and a colour that moves
 * channel by channel. The cases sit mostly in tables, with a trace naming the failing row. Bounce
 * and StepColor change state they are given or hold, so each row starts from fresh copies or a
 * fresh figure. Random draws are scripted, which makes both the result and the requested range
 * checkable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/scripted_random.h"
#include "wave/bounce.h"
#include "wave/random_frq.h"
#include "wave/real_mod.h"
#include "wave/wave_figure.h"

namespace {

TEST(RealMod, KeepsTheSignOfTheDividendAndStaysExactForHugePhases) {
  const struct {
    double a;
    double expected;
  } cases[] = {
      {725, 5},
      {360, 0},
      {-10, -10},
      {5.008, 5.008},
      {-725, -5},
      {1e12, 280},            // far beyond a 32-bit quotient
      {1e12 + 0.5, 280.5},
      {-1e12, -280},
      {std::ldexp(1.0, 70), 304},  // beyond a 64-bit quotient
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.a);
    // Compared exactly, since a remainder has no rounding error to allow for: 1e12 + 0.5 must keep
    // its half and give 280.5. Zero and negative zero count as equal here.
    EXPECT_EQ(RealMod(test.a, 360), test.expected);
  }
}

// The quick reduction by 360 must agree with the exact remainder everywhere, also just beside
// multiples of 360, where the quotient rounds to the next whole number.
TEST(RealMod, AgreesWithTheExactRemainderAtEveryMagnitude) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937_64 random(360);
  std::uniform_real_distribution<double> exponent(-10, 60);
  for (int i = 0; i < 200000; ++i) {
    // Drawing the exponent evenly spreads the values over magnitudes from 2^-10 to 2^60; drawing
    // the value itself would leave small ones almost untested.
    const double magnitude = std::exp2(exponent(random));
    const double a = (i % 2 == 0 ? 1 : -1) * magnitude;
    // For magnitudes below 180 this is a zero carrying the sign of a, so the neighbours tried next
    // include the smallest denormals.
    const double nearMultiple = 360.0 * std::round(a / 360.0);
    for (const double x : {a, nearMultiple, std::nextafter(nearMultiple, 0.0), std::nextafter(nearMultiple, 1e300),
                           std::nextafter(nearMultiple, -1e300)}) {
      const double expected = std::fmod(x, 360.0);
      const double got = RealMod(x, 360.0);
      // The sign bit is compared separately because -0.0 == 0.0: the remainder of -360 must be
      // -0.0.
      ASSERT_TRUE(got == expected && std::signbit(got) == std::signbit(expected))
          << std::hexfloat << x << ": " << got << " instead of " << expected;
    }
  }
}

TEST(Bounce, TurnsTheStepAtEitherBoundAndLetsTheValuePassByOneStep) {
  const struct {
    const char* name;
    double value, step, limit;
    double expectedValue, expectedStep;
  } cases[] = {
      {"inside", 1.0, 0.002, 2.0, 1.002, 0.002},
      {"at the limit", 2.0, 0.002, 2.0, 1.998, -0.002},
      {"at zero", 0.0, -0.002, 2.0, 0.002, 0.002},
      {"just above zero, falling", 0.001, -0.002, 2.0, -0.001, -0.002},
      {"below zero", -0.001, -0.002, 2.0, 0.001, 0.002},
      {"at both bounds", 0.0, 0.002, 0.0, 0.002, 0.002},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    double value = test.value;
    double step = test.step;
    Bounce(value, step, test.limit);
    EXPECT_DOUBLE_EQ(value, test.expectedValue);
    EXPECT_DOUBLE_EQ(step, test.expectedStep);
  }
}

// The range is the bound in hundredths less 30: 2.0 gives 170, so the highest draw, 169, yields
// 1.69. A draw of 0 becomes 0.5.
TEST(RandomFrq, DrawsHundredthsBelowTheBoundOrFallsBackToOneHalf) {
  const struct {
    const char* name;
    double max;
    std::int32_t draw;
    // Empty where the range is zero or negative: the generator must then not be asked at all.
    std::vector<std::string> asked;
    double expected;
  } cases[] = {
      {"default bound, draw 0", 2.0, 0, {"draw from 170"}, 0.5},
      {"default bound, draw 1", 2.0, 1, {"draw from 170"}, 0.01},
      {"default bound, highest draw", 2.0, 169, {"draw from 170"}, 1.69},
      {"smallest bound the dialog stores", 1.0, 69, {"draw from 70"}, 0.69},
      {"stored 29", 29 * 0.1, 259, {"draw from 260"}, 2.59},
      {"stored 3: no range", 3 * 0.1, 7, {}, 0.5},
      {"stored 2: negative range", 2 * 0.1, 7, {}, 0.5},
      {"negative bound", -5.0, 7, {}, 0.5},
      {"range wider than the generator's", 1e9, 100, {"draw from " + std::to_string(INT_MAX)}, 1.0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ScriptedRandom generator({test.draw});
    EXPECT_DOUBLE_EQ(RandomFrq(test.max, generator), test.expected);
    EXPECT_EQ(generator.log, test.asked);
  }
}

// StepColor on a figure whose channel steps are set first.
struct StepCase {
  const char* name;
  // Red is the low byte, then green, then blue, so steps of 1, 0x100 and 0x10000 each move one
  // channel by one unit.
  TColor color;
  std::int32_t red, green, blue;  // steps going in
  TColor expected;
  std::int32_t expectedRed, expectedGreen, expectedBlue;
};

// A channel turns when it comes in at a bound, not when it arrives there: 254 rising becomes 255
// with its step still positive, and 255 becomes 254 with the step negated.
TEST(StepColor, MovesEachChannelOneUnitAndTurnsAt255AndAt5) {
  const StepCase cases[] = {
      {"all rising", 0x5577DD, 1, 0x100, 0x10000, 0x5678DE, 1, 0x100, 0x10000},
      {"red at 255", 0x5050FF, 1, 0x100, 0x10000, 0x5151FE, -1, 0x100, 0x10000},
      {"red at 5", 0x505005, -1, 0x100, 0x10000, 0x515106, 1, 0x100, 0x10000},
      {"green at 255", 0x50FF50, 1, 0x100, 0x10000, 0x51FE51, 1, -0x100, 0x10000},
      {"green at 5", 0x500550, 1, -0x100, 0x10000, 0x510651, 1, 0x100, 0x10000},
      {"blue at 255", 0xFF5050, 1, 0x100, 0x10000, 0xFE5151, 1, 0x100, -0x10000},
      {"blue at 5", 0x055050, 1, 0x100, -0x10000, 0x065151, 1, 0x100, 0x10000},
      {"all falling", 0x808080, -1, -0x100, -0x10000, 0x7F7F7F, -1, -0x100, -0x10000},
      {"all at 255", 0xFFFFFF, 1, 0x100, 0x10000, 0xFEFEFE, -1, -0x100, -0x10000},
      {"254 rising reaches 255", 0x5050FE, 1, 0x100, 0x10000, 0x5151FF, 1, 0x100, 0x10000},
  };
  for (const StepCase& test : cases) {
    SCOPED_TRACE(test.name);
    WaveFigure figure{TSaverSettings{}};
    figure.RedStep = test.red;
    figure.GreenStep = test.green;
    figure.BlueStep = test.blue;
    EXPECT_EQ(figure.StepColor(test.color), test.expected);
    EXPECT_EQ(figure.RedStep, test.expectedRed);
    EXPECT_EQ(figure.GreenStep, test.expectedGreen);
    EXPECT_EQ(figure.BlueStep, test.expectedBlue);
  }
}

TEST(StepColor, ATurnCausedByEitherColourAppliesToBoth) {
  WaveFigure figure{TSaverSettings{}};
  figure.RedStep = 1;
  // Green and blue keep the steps the figure was built with; both rise here, from 0x50 to 0x51.
  EXPECT_EQ(figure.StepColor(0x5050FF), 0x5151FEu);  // turns red down
  EXPECT_EQ(figure.StepColor(0x505010), 0x51510Fu);  // so this red falls although it is far from a bound
}

}  // namespace
