#pragma once

#include <cstddef>
#include <cstdint>

// A 32-bit top-down picture in memory: row y starts `stride` pixels after row y-1.
struct PixelSurface {
  std::uint32_t* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;

  std::ptrdiff_t IndexOf(std::int32_t x, std::int32_t y) const {
    return static_cast<std::ptrdiff_t>(y) * stride + x;
  }
  bool Contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};
