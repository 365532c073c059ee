#include "web/module/rgba_picture.h"

#include <cstddef>

namespace {
constexpr std::uint8_t kOpaque = 0xFF;
}

RgbaPicture::RgbaPicture(std::int32_t width, std::int32_t height)
    : width_(width), bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, kOpaque) {
  for (std::size_t at = 0; at < bytes_.size(); at += 4) bytes_[at] = bytes_[at + 1] = bytes_[at + 2] = 0;
}

void RgbaPicture::CopyFrom(const PixelSurface& drawn, const TRect& part) {
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    std::uint8_t* out = &bytes_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(part.Left)) * 4];
    for (std::int32_t x = part.Left; x < part.Right; ++x, out += 4) {
      const std::uint32_t pixel = drawn.pixels[drawn.IndexOf(x, y)];
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
    }
  }
}
