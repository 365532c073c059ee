#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Writes the line of -print-frame-rate to standard output: the frames drawn since `started` and
// their rate, the process's processor time and its share of a second, how the pictures were
// shown (`shownBy`) and how many were.
//   frames 1203 in 6.01 s: 200.2 per second; processor 0.09 s: 0.015 s per second; wl_shm; shown 361
void PrintFrameReport(std::chrono::steady_clock::time_point started, std::int64_t frames, const std::string& shownBy,
                      std::int64_t pictures);
