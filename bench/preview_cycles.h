#pragma once

#include <vector>

#include "bench/process_resources.h"
#include "core/saver_settings.h"

// Starts and stops the preview `cycles` times in this process, each time over a new parent window
// that goes away after a few frames, as the display settings' box does when the user moves through
// the list of savers. Samples the process's resources before the first cycle and after every
// `sampleEvery` cycles. Throws when an animation reported an error.
std::vector<ProcessResources> RunPreviewCycles(const TSaverSettings& settings, int cycles, int sampleEvery);
