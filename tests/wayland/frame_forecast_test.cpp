// When the next frame callback is expected: from the last one and the display's refresh interval.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "wayland/frame_forecast.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// The expected time is the last callback plus as many whole intervals as it takes to pass the
// request. At 60 Hz, a callback at 1000 and a request at 40000 need three intervals, as two reach
// only about 34333.
TEST(FrameForecast, TheFirstRefreshAfterTheRequest) {
  static const struct {
    const char* name;
    std::int32_t millihertz;          // the output's, 0 for none
    std::vector<int> callbacksAtUs;   // microseconds
    int requestedAtUs;  // the expected time is truncated to whole microseconds
    // 50999 rather than 51000, because three intervals cut to whole nanoseconds fall just short of
    // 50000 microseconds.
    std::optional<long long> expectedAtUs;
  } cases[] = {
      {"nothing known yet", 0, {}, 0, std::nullopt},
      {"one callback and no refresh told", 0, {1000}, 2000, std::nullopt},
      {"the output's 60 Hz, asked at once", 60000, {1000}, 2000, 17666},
      {"the output's 60 Hz, asked two refreshes later", 60000, {1000}, 40000, 50999},
      {"the output's 144 Hz", 144000, {0}, 100, 6944},
      {"without a rate: the shortest gap between callbacks", 0, {0, 16000, 48000, 64000}, 65000, 80000},
      {"callbacks sent together are no refresh", 0, {0, 16000, 16500}, 17000, 32500},
      {"a told rate is not replaced by what is seen", 50000, {0, 16000}, 17000, 36000},
  };
  const FrameForecast::Clock::time_point start{};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameForecast forecast;
    // Told before any callback, so in the 50 Hz row the later gap of 16000 must not displace the
    // interval of 20000: 16000 + 20000 = 36000.
    forecast.RefreshAt(c.millihertz);
    for (const int at : c.callbacksAtUs) forecast.CallbackAt(start + microseconds(at));
    const std::optional<FrameForecast::Clock::time_point> expected = forecast.NextAfter(start + microseconds(c.requestedAtUs));
    std::optional<long long> expectedUs;
    // Left empty when there is no forecast, so a missing time matches only a row that expects
    // none.
    if (expected) expectedUs = std::chrono::duration_cast<microseconds>(*expected - start).count();
    EXPECT_EQ(expectedUs, c.expectedAtUs);
  }
}

}  // namespace
