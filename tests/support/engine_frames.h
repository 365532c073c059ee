#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wave/fixed_start.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"

// What a display shows, read back, each pixel as 0x00RRGGBB with 8 bits per channel.
struct Picture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;  // top-down

  bool AllBlack() const {
    for (const std::uint32_t pixel : pixels) {
      if (pixel != 0) return false;
    }
    return true;
  }
  friend bool operator==(const Picture&, const Picture&) = default;
};

// The number (from 1) of the engine's frame that `picture` shows, for the render tool's reference
// start (seed 5, start factors 1,1,1,1) at the picture's size, looking at the first `frames` frames;
// 0 when it is none of them. `keptBits` are the bits of 0x00RRGGBB the display keeps: the engine's
// pixels are compared at that precision.
inline int EngineFrameShown(const Picture& picture, int frames, std::uint32_t keptBits = 0xFFFFFF) {
  if (picture.pixels.empty()) return 0;
  MemoryCanvas canvas(picture.width, picture.height);
  WaveFigure figure{TSaverSettings()};
  StartFigure(figure, FixedStart{5, std::array<double, 4>{1, 1, 1, 1}});
  for (int frame = 1; frame <= frames; ++frame) {
    figure.DrawStep(canvas, picture.width, picture.height);
    const PixelSurface& surface = canvas.Surface();
    bool same = true;
    for (std::int32_t y = 0; y < picture.height && same; ++y) {
      for (std::int32_t x = 0; x < picture.width && same; ++x) {
        same = (surface.pixels[surface.IndexOf(x, y)] & keptBits) ==
               picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(x)];
      }
    }
    if (same) return frame;
  }
  return 0;
}
