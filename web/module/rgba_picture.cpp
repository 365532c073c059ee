#include "web/module/rgba_picture.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace {

constexpr std::uint8_t kOpaque = 0xFF;

// A pixel 0x00RRGGBB as the word whose bytes lie in memory as red, green, blue, opaque alpha: the
// module's memory is little-endian, so one word a pixel, not four byte writes.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint32_t RgbaWord(std::uint32_t pixel) {
  return 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

}  // namespace

RgbaPicture::RgbaPicture(std::int32_t width, std::int32_t height)
    : width_(width), bytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, kOpaque) {
  for (std::size_t at = 0; at < bytes_.size(); at += 4) bytes_[at] = bytes_[at + 1] = bytes_[at + 2] = 0;
}

void RgbaPicture::CopyFrom(const PixelSurface& drawn, const TRect& part) {
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    std::uint8_t* out = &bytes_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                 static_cast<std::size_t>(part.Left)) * 4];
    const std::uint32_t* in = &drawn.pixels[drawn.IndexOf(part.Left, y)];
    for (std::int32_t x = part.Left; x < part.Right; ++x, ++in, out += 4) {
      const std::uint32_t word = RgbaWord(*in);
      std::memcpy(out, &word, sizeof word);
    }
  }
}
