#pragma once

#include <chrono>
#include <vector>

#include "bench/process_resources.h"
#include "core/saver_settings.h"

struct SoakSample {
  double seconds = 0;  // since the first picture
  int frames = 0;      // frames finished since the first
  ProcessResources resources;
};

// How long a soak runs: `duration` after the first picture, sampled every `interval`; or, when
// `frames` is above 0, until that many frames have been finished (at most `duration`), sampled every
// tenth of them. A leak of something each frame shows after a number of frames, whatever their pace.
struct SoakLength {
  std::chrono::seconds duration{600};
  std::chrono::seconds interval{10};
  int frames = 0;
};

// The saver's full-screen window reading `settings`, served by this thread's message loop for
// `length`: the process's resources at its first picture, at every sample and at the end. Throws
// when the window closed meanwhile or an animation reported an error.
std::vector<SoakSample> RunSoak(const TSaverSettings& settings, const SoakLength& length);
