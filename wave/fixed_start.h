#pragma once

#include <cstdint>

#include "core/fixed_start_options.h"
#include "wave/wave_figure.h"

// Starts `figure` as `start` says and returns the seed it used.
std::uint32_t StartFigure(WaveFigure& figure, const FixedStart& start);
