/*
 * Translates the engine's 0x00RRGGBB pixels into the format of an X image. FramePresenter asks
 * IsEnginesLayout whether it can do without that; if not, it builds a PixelConverter, which checks
 * the layout and fills one table per channel. Converting a pixel is then three lookups joined by
 * OR, and ConvertRow stores the result in the image's byte order.
 */
#include "x11/pixel_layout.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr int kWidestChannel = 16;

// An 8-bit channel value at `width` bits.
std::uint32_t Scaled(std::uint32_t channel, int width) {
  // Narrow channels drop low bits: at 5 bits, 255 becomes 31.
  if (width <= 8) return channel >> (8 - width);
  // Wide channels refill the low bits from the top ones, so full stays full: at 10 bits, 0xFF
  // gives 0x3FC | 3 = 0x3FF.
  return (channel << (width - 8)) | (channel >> (16 - width));
}

}  // namespace

// The bits within the depth that no colour mask claims, such as 0xFF000000 at depth 32 with 8-bit
// colours. Depth 32 is a case of its own because shifting a 32-bit value by 32 is undefined.
std::uint32_t OpaqueBits(const PixelLayout& layout) {
  const std::uint32_t used = layout.depth >= 32 ? ~0U : (1U << layout.depth) - 1;
  return used & ~(layout.redMask | layout.greenMask | layout.blueMask);
}

bool IsEnginesLayout(const PixelLayout& layout) {
  return layout.redMask == 0xFF0000 && layout.greenMask == 0xFF00 && layout.blueMask == 0xFF &&
         layout.bitsPerPixel == 32 && layout.mostSignificantByteFirst == kHostMostSignificantByteFirst &&
         OpaqueBits(layout) == 0;
}

PixelConverter::PixelConverter(const PixelLayout& layout)
    : red_(TableFor(layout.redMask)),
      green_(TableFor(layout.greenMask)),
      blue_(TableFor(layout.blueMask)),
      opaque_(OpaqueBits(layout)),
      bytesPerPixel_(layout.bitsPerPixel / 8),
      mostSignificantByteFirst_(layout.mostSignificantByteFirst) {
  if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 24 && layout.bitsPerPixel != 32) {
    throw std::runtime_error("the server's images of this depth have " + std::to_string(layout.bitsPerPixel) + " bits per pixel");
  }
  const std::uint32_t channels = layout.redMask | layout.greenMask | layout.blueMask;
  if (layout.bitsPerPixel < 32 && (channels >> layout.bitsPerPixel) != 0) {
    throw std::runtime_error("the visual's colour masks are wider than its pixels");
  }
}

PixelConverter::ChannelTable PixelConverter::TableFor(std::uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  // The zero test comes first, since a zero mask makes shift 32. For 0xF800, shift is 11 and width
  // 5, and the shifted mask 31 equals (1 << 5) - 1; a mask with a gap fails that.
  if (mask == 0 || width > kWidestChannel || (mask >> shift) != (1U << width) - 1) {
    throw std::runtime_error("the visual has a colour mask that is not one run of at most 16 bits");
  }
  ChannelTable table{};
  for (std::uint32_t channel = 0; channel < table.size(); ++channel) table[channel] = Scaled(channel, width) << shift;
  return table;
}

std::uint32_t PixelConverter::Value(std::uint32_t rgb) const {
  return red_[(rgb >> 16) & 0xFF] | green_[(rgb >> 8) & 0xFF] | blue_[rgb & 0xFF] | opaque_;
}

template <typename Word>
void PixelConverter::StoreInHostOrder(const std::uint32_t* source, unsigned char* destination, std::int32_t count) const {
  for (std::int32_t i = 0; i < count; ++i) {
    const auto value = static_cast<Word>(Value(source[i]));
    // Copied bytewise because destination is a plain byte pointer with no promised alignment for
    // Word.
    std::memcpy(destination + static_cast<std::size_t>(i) * sizeof(Word), &value, sizeof(Word));
  }
}

void PixelConverter::ConvertRow(const std::uint32_t* source, unsigned char* destination, std::int32_t count) const {
  // The common cases, 16 and 32 bits in this machine's order, as whole words.
  if (mostSignificantByteFirst_ == kHostMostSignificantByteFirst) {
    if (bytesPerPixel_ == 2) return StoreInHostOrder<std::uint16_t>(source, destination, count);
    if (bytesPerPixel_ == 4) return StoreInHostOrder<std::uint32_t>(source, destination, count);
  }
  // Handles 24-bit pixels and the foreign byte order. With three bytes, 0x112233 is stored as 11
  // 22 33 when the most significant byte goes first, else as 33 22 11.
  const int lastByte = bytesPerPixel_ - 1;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint32_t value = Value(source[i]);
    for (int byte = 0; byte <= lastByte; ++byte) {
      const int position = mostSignificantByteFirst_ ? lastByte - byte : byte;
      destination[byte] = static_cast<unsigned char>(value >> (8 * position));
    }
    destination += bytesPerPixel_;
  }
}
