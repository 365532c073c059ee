/*
 * Copies the picture into a buffer of three bytes per pixel, red first and row after row, and has
 * libpng's simplified API write that buffer to the file.
 */
#include "tools/render/png_file.h"

#include <png.h>

#include <cstdint>
#include <vector>

bool WritePng(const std::string& path, const PixelSurface& picture, std::string& error) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[picture.IndexOf(x, y)];
      rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
      rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
      rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The second 0 is the row stride, which libpng takes as rows without gaps, as the buffer has
  // them. A result of 0 means failure.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}
