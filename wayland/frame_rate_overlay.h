#pragma once

#include <cstdint>

#include "core/canvas_types.h"
#include "wave/pixel_surface.h"

// The -fps overlay of the Wayland side, which has no fonts: "N.N fps" in white on a black box in
// the top left corner, in a built-in font of 3 x 5 cells, each cell `cellSize` pixels square.
// Returns the box (clipped to the picture): what it covered must be drawn again from the figure.
TRect DrawFrameRate(const PixelSurface& pixels, double perSecond, std::int32_t cellSize);
