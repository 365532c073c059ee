/*
 * Fills a rectangle with one pixel value after clipping it to the surface; right and bottom are
 * exclusive. The fill goes row by row, or in one run when the rows touch.
 */
#include "wave/block_fill.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

void FillBlock(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
               std::uint32_t pixel) {
  const auto x0 = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, surface.width));
  const auto x1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(right, 0, surface.width));
  const auto y0 = static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, surface.height));
  const auto y1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, 0, surface.height));
  // A rectangle wholly outside has both edges clamped to the same side: left 700 and right 800 on
  // a width of 640 both become 640.
  if (x0 >= x1 || y0 >= y1) return;
  const auto rowLength = static_cast<std::size_t>(x1 - x0);
  // Whole rows of a gapless picture are one block; a pixel of four equal bytes (black) is a memset.
  const bool oneBlock = rowLength == static_cast<std::size_t>(surface.stride);
  const std::size_t runLength = oneBlock ? rowLength * static_cast<std::size_t>(y1 - y0) : rowLength;
  const std::int32_t runs = oneBlock ? 1 : y1 - y0;
  // Multiplying by 0x01010101 copies the low byte into all four: 0xFFFFFFFF passes, 0x00FFFFFF
  // does not.
  const bool bytewise = pixel == (pixel & 0xFF) * 0x01010101u;
  std::uint32_t* run = surface.pixels + surface.IndexOf(x0, y0);
  for (std::int32_t i = 0; i < runs; ++i, run += surface.stride) {
    if (bytewise) {
      std::memset(run, static_cast<int>(pixel & 0xFF), runLength * sizeof(std::uint32_t));
    } else {
      std::fill_n(run, runLength, pixel);
    }
  }
}
