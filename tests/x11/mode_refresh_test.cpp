/*
 * Runs ModeRefreshHertz over a table of mode timings and compares each result with the expected
 * rate, or with no rate where the clock or frame size is 0.
 */
#include "x11/mode_refresh.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr bool kInterlaced = true;
constexpr bool kDoubleScanned = true;

TEST(ModeRefreshHertz, IsThePixelClockOverTheFramesPixels) {
  // 74250000 / (2200 * 1125) is 30 frames a second, which interlacing doubles to 60; 25175000 /
  // (800 * 525) is 59.94, which double scanning halves to 29.97.
  const struct {
    const char* name;
    ModeTiming mode;
    std::optional<double> hertz;
  } cases[] = {
      {"1920x1080 at 60 Hz (CEA)", {148500000, 2200, 1125}, 60.0},
      {"1920x1080 at 59.94 Hz", {148351648, 2200, 1125}, 59.94},
      {"2560x1440 at 144 Hz", {586586000, 2720, 1497}, 144.06},
      {"1920x1080 interlaced: a field a refresh", {74250000, 2200, 1125, kInterlaced}, 60.0},
      {"640x480 double-scanned", {25175000, 800, 525, !kInterlaced, kDoubleScanned}, 29.97},
      {"no clock (a virtual server)", {0, 0, 0}, std::nullopt},
      {"a clock but no frame size", {148500000, 0, 1125}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> hertz = ModeRefreshHertz(c.mode);
    EXPECT_EQ(hertz.has_value(), c.hertz.has_value());
    EXPECT_NEAR(hertz.value_or(0), c.hertz.value_or(0), 0.01);
  }
}

}  // namespace
