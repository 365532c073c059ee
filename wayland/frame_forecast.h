#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

// When a surface's next frame callback is expected, from when the last one came and the display's
// refresh interval: the one its output tells or, where it tells none, the shortest seen between two
// callbacks (a longer one only means that no frame was asked for in between, or that one was missed).
class FrameForecast {
 public:
  using Clock = std::chrono::steady_clock;

  // Shorter gaps are not refreshes: two callbacks the compositor sent together.
  static constexpr Clock::duration kShortestInterval = std::chrono::milliseconds(2);

  void CallbackAt(Clock::time_point now) {
    if (!told_ && last_ && now - *last_ >= kShortestInterval) {
      interval_ = std::min(interval_.value_or(now - *last_), now - *last_);
    }
    last_ = now;
  }
  // The output's refresh rate in millihertz (wl_output.mode), 0 when it tells none.
  void RefreshAt(std::int32_t millihertz) {
    told_ = millihertz > 0;
    if (told_) interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1000)) / millihertz;
  }

  // The first refresh after `requestedAt`, when a frame was asked for then; nothing while the
  // refresh is not known yet.
  std::optional<Clock::time_point> NextAfter(Clock::time_point requestedAt) const {
    if (!last_ || !interval_) return std::nullopt;
    const auto refreshes = requestedAt > *last_ ? (requestedAt - *last_) / *interval_ + 1 : 1;
    return *last_ + refreshes * *interval_;
  }

 private:
  std::optional<Clock::time_point> last_;
  std::optional<Clock::duration> interval_;
  bool told_ = false;
};
