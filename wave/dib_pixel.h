#pragma once

#include <cstdint>

#include "core/canvas_types.h"

// A pixel of a Windows 32-bit DIB: 0x00RRGGBB, blue in the low byte. A TColor keeps red in the low
// byte, so the two layouts differ by swapping the red and blue bytes.
constexpr std::uint32_t DibPixelFromColor(TColor color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

constexpr TColor ColorFromDibPixel(std::uint32_t pixel) {
  return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}
