#pragma once

#include <chrono>
#include <cstdint>

// Mouse moves and button releases the full-screen saver lets pass before one of them attempts to
// close it: a mouse that is nudged or settles after a click does not end the saver. The count is
// refilled by a timer of this interval (and, on Windows, after every refused password).
inline constexpr std::int32_t kGraceCount = 6;
inline constexpr std::chrono::milliseconds kGraceRefillInterval{2000};
