#pragma once

#include <chrono>
#include <vector>

#include "core/saver_settings.h"

struct FrameRate {
  int frames = 0;
  double seconds = 0;
  double PerSecond() const { return seconds > 0 ? frames / seconds : 0; }
};

// The saver's own full-screen window (TfrmFullScreen) reading `settings`, created, shown and served
// by this thread's message loop for `warmUp` and then for `measured`: the pictures it presented in
// the measured span on each monitor, the primary's first (one entry per monitor of the display).
// Throws when the window closed meanwhile or an animation reported an error.
std::vector<FrameRate> FullScreenHostFrameRates(const TSaverSettings& settings, std::chrono::milliseconds warmUp,
                                                std::chrono::milliseconds measured);

struct BareFrameRate {
  FrameRate rate;
  double drawMicroseconds = 0;     // median per frame of the measured span
  double presentMicroseconds = 0;  // median per frame: BitBlt and flush
};

// A BareSaverWindow cleared and presented in a loop on this thread, which serves its queue between
// frames, for `warmUp` and then for `measured`.
BareFrameRate ClearAndPresentFrameRate(std::chrono::milliseconds warmUp, std::chrono::milliseconds measured);

// The same loop drawing the wave for `settings` (the engine's DrawStep, its clear included) instead
// of the bare clear: the host's frames without the worker and its round trips.
BareFrameRate DrawAndPresentFrameRate(const TSaverSettings& settings, std::chrono::milliseconds warmUp,
                                      std::chrono::milliseconds measured);
