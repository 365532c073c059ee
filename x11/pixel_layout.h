#pragma once

#include <array>
#include <bit>
#include <cstdint>

// Whether this machine keeps the most significant byte of a word first.
constexpr bool kHostMostSignificantByteFirst = std::endian::native == std::endian::big;

// How an X image holds one pixel: where the visual keeps each channel in the pixel value, how many
// bits the value takes in memory and in which byte order, and how many of them the visual uses.
struct PixelLayout {
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
  int bitsPerPixel = 32;  // 16, 24 or 32
  bool mostSignificantByteFirst = false;
  int depth = 0;  // the visual's depth; 0: no more bits than the colour masks'
};

// The bits of a pixel value that the visual uses outside its colour masks: the alpha of a 32-bit
// visual. A compositing manager takes them as opacity, so every pixel drawn sets them all.
std::uint32_t OpaqueBits(const PixelLayout& layout);

// The engine's own layout: 0x00RRGGBB in 32-bit words of this machine's byte order, with no bits
// beyond the colours. An image in it takes the engine's pixels as they are.
bool IsEnginesLayout(const PixelLayout& layout);

// Turns the engine's 0x00RRGGBB pixels into those of another layout. Each 8-bit channel is scaled to
// the width of its mask: a narrower channel keeps its top bits, a wider one repeats its top bits
// below (0xFF becomes 0x3FF in 10 bits), so white stays white at every precision. The bits outside
// the colour masks that the visual uses are set in every pixel.
class PixelConverter {
 public:
  // Throws std::runtime_error for a mask that is empty, not one run of bits, wider than 16 bits
  // or beyond the pixel's size, and for a pixel size other than 16, 24 or 32 bits.
  explicit PixelConverter(const PixelLayout& layout);

  // The pixel value for one engine pixel.
  std::uint32_t Value(std::uint32_t rgb) const;
  // Stores the values of `count` engine pixels at `destination`, in the layout's size and byte order.
  void ConvertRow(const std::uint32_t* source, unsigned char* destination, std::int32_t count) const;

 private:
  using ChannelTable = std::array<std::uint32_t, 256>;  // an 8-bit channel's share of the value

  static ChannelTable TableFor(std::uint32_t mask);
  template <typename Word>
  void StoreInHostOrder(const std::uint32_t* source, unsigned char* destination, std::int32_t count) const;

  ChannelTable red_;
  ChannelTable green_;
  ChannelTable blue_;
  std::uint32_t opaque_;
  int bytesPerPixel_;
  bool mostSignificantByteFirst_;
};
