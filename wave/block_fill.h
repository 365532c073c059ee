#pragma once

#include <cstdint>

#include "wave/pixel_surface.h"

// Paints columns left .. right-1 of rows top .. bottom-1 with `pixel`; the parts outside `surface`
// are skipped.
void FillBlock(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
               std::uint32_t pixel);
