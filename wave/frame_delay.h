#pragma once

#include <cstdint>

#include "core/settings_rule.h"

// The pause after each frame, in milliseconds, for a reading of the settings: from the speed
// (clamped to 0 .. 5; 1000, 500, 100, 20, 5, 0) when all eleven values were read, else 5.
std::int32_t FrameDelay(const SettingsReading& reading);
