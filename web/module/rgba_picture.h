#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas_types.h"
#include "wave/pixel_surface.h"

// The picture as a canvas's ImageData holds it: 4 bytes a pixel, red, green, blue, alpha, rows top
// down. The engine draws 0x00RRGGBB words, which lie in memory as blue, green, red, 0; the page puts
// the changed parts of this copy on its canvas without converting anything in JavaScript.
class RgbaPicture {
 public:
  // Opaque black.
  RgbaPicture(std::int32_t width, std::int32_t height);

  // Copies the pixels of `part` (inside both pictures, which have the same size) from `drawn`.
  void CopyFrom(const PixelSurface& drawn, const TRect& part);
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }

 private:
  std::int32_t width_;
  std::vector<std::uint32_t> words_;  // a pixel's 4 bytes as one word of the little-endian memory
};
