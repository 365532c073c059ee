#pragma once

#include <chrono>

#include "startup/saver_settings.h"

struct FrameRate {
  int frames = 0;
  double seconds = 0;
  double PerSecond() const { return seconds > 0 ? frames / seconds : 0; }
};

// The saver's own full-screen window (TfrmFullScreen) reading `settings`, created, shown and served
// by this thread's message loop for `warmUp` and then for `measured`: the pictures it presented in
// the measured span. Throws when the window closed meanwhile or an animation reported an error.
FrameRate FullScreenHostFrameRate(const TSaverSettings& settings, std::chrono::milliseconds warmUp,
                                  std::chrono::milliseconds measured);

struct ClearAndPresentRate {
  FrameRate rate;
  double clearMicroseconds = 0;    // median per frame, measured span only
  double presentMicroseconds = 0;  // median per frame: BitBlt and flush
};

// A ClearAndPresentWindow cleared and presented in a loop on this thread, which serves its queue
// between frames, for `warmUp` and then for `measured`.
ClearAndPresentRate ClearAndPresentFrameRate(std::chrono::milliseconds warmUp, std::chrono::milliseconds measured);

// The median time of the wave's DrawStep for `settings` on a screen-sized DIB, drawn directly on this
// thread (no window, no worker): what the main thread spends on a frame's drawing.
double DrawStepMicroseconds(const TSaverSettings& settings, int frames);
