#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "wave/memory_canvas.h"
#include "wave/pixel_surface.h"

// Writes a picture of DIB pixels (0x00RRGGBB) as a binary PPM, the simplest format an image viewer
// opens: for looking at what a failing test drew. Returns false when the file cannot be written.
inline bool WritePpm(const std::string& path, const PixelSurface& picture) {
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[picture.IndexOf(x, y)];
      const char rgb[3] = {static_cast<char>((pixel >> 16) & 0xFF), static_cast<char>((pixel >> 8) & 0xFF),
                           static_cast<char>(pixel & 0xFF)};
      file.write(rgb, sizeof rgb);
    }
  }
  return static_cast<bool>(file);
}

inline bool WritePpm(const std::string& path, const MemoryCanvas& canvas) { return WritePpm(path, canvas.Surface()); }
