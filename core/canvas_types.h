#pragma once

#include <cstdint>

// A colour in the platform's layout: red in bits 0-7, green in bits 8-15, blue in bits 16-23, the top
// byte zero.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;

constexpr TColor RGBColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// A rectangle in pixels; Right and Bottom lie just outside it.
struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
};
