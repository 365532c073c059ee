/*
 * Looks up the pause by speed, clamping first so that the index stays in the table: 7 gives 0, -3
 * gives 1000.
 */
#include "wave/frame_delay.h"

#include <algorithm>
#include <array>

std::int32_t FrameDelay(const SettingsReading& reading) {
  constexpr std::int32_t kUnread = 5;
  constexpr std::array<std::int32_t, 6> kBySpeed{1000, 500, 100, 20, 5, 0};
  if (!reading.complete) return kUnread;
  const std::int32_t speed = std::clamp(reading.settings.Speed, 0, 5);
  return kBySpeed[static_cast<std::size_t>(speed)];
}
