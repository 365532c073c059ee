#include "web/module/rgba_picture.h"

#include <bit>
#include <cstddef>

namespace {

// A pixel 0x00RRGGBB as the word whose bytes lie in memory as red, green, blue and opaque alpha.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint32_t RgbaWord(std::uint32_t pixel) {
  return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace

RgbaPicture::RgbaPicture(std::int32_t width, std::int32_t height)
    : width_(width), words_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), RgbaWord(0)) {}

void RgbaPicture::CopyFrom(const PixelSurface& drawn, const TRect& part) {
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    const std::uint32_t* in = &drawn.pixels[drawn.IndexOf(part.Left, y)];
    std::uint32_t* out = &words_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(part.Left)];
    for (std::int32_t x = part.Left; x < part.Right; ++x) *out++ = RgbaWord(*in++);
  }
}
