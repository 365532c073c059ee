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

// The saver's full-screen window reading `settings`, served by this thread's message loop for
// `duration` after its first picture: the process's resources then, every `interval` and at the end.
// Throws when the window closed meanwhile or an animation reported an error.
std::vector<SoakSample> RunSoak(const TSaverSettings& settings, std::chrono::seconds duration,
                                std::chrono::seconds interval);
