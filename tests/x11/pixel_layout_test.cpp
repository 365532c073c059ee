/*
 * Checks the bytes PixelConverter stores for 0x00RRGGBB pixels, the layouts its constructor
 * refuses, and the layouts IsEnginesLayout accepts. The layout constants feed tables of cases, and
 * each test walks its table with the case's name in the trace. Conversions go into buffers filled
 * with 0xAA beforehand, so a byte left unwritten or written too far shows up in the comparison.
 */
#include "x11/pixel_layout.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr bool kLsbFirst = false;
constexpr bool kMsbFirst = true;

// Masks as X visuals give them.
constexpr PixelLayout Rgb565(bool msbFirst) { return {0xF800, 0x07E0, 0x001F, 16, msbFirst}; }
// The masks cover bits 0 to 14 of a 16-bit pixel; bit 15 belongs to no channel and is expected to
// stay 0.
constexpr PixelLayout Rgb555{0x7C00, 0x03E0, 0x001F, 16, kLsbFirst};
constexpr PixelLayout Bgr565{0x001F, 0x07E0, 0xF800, 16, kLsbFirst};
// At 24 bits a pixel takes three bytes with no padding. At 32 a spare byte is added at the high
// end, so it is stored first when the byte order is MSB first and last otherwise.
constexpr PixelLayout Rgb888(int bitsPerPixel, bool msbFirst) { return {0xFF0000, 0x00FF00, 0x0000FF, bitsPerPixel, msbFirst}; }
constexpr PixelLayout Bgr888{0x0000FF, 0x00FF00, 0xFF0000, 32, kLsbFirst};
// Ten-bit channels need the 8-bit value widened by repeating its top bits: 0x80 becomes 0x80 << 2
// | 0x80 >> 6 = 0x202. A plain shift would bring white only to 0x3FC instead of 0x3FF.
constexpr PixelLayout Rgb101010{0x3FF00000, 0x000FFC00, 0x000003FF, 32, kLsbFirst};
constexpr PixelLayout Bgr101010Msb{0x000003FF, 0x000FFC00, 0x3FF00000, 32, kMsbFirst};
// 32-bit visuals, whose spare bits a compositing manager reads as opacity.
constexpr PixelLayout Argb8888{0xFF0000, 0x00FF00, 0x0000FF, 32, kLsbFirst, 32};
// The colours fill bits 0 to 29, so at depth 32 the spare bits are 30 and 31; black is stored as
// 0xC0000000.
constexpr PixelLayout Argb2101010{0x3FF00000, 0x000FFC00, 0x000003FF, 32, kLsbFirst, 32};
// The masks are those of Argb8888, but at depth 24 the top byte lies outside the pixel's depth, so
// it is padding and not alpha.
constexpr PixelLayout Rgb888Depth24{0xFF0000, 0x00FF00, 0x0000FF, 32, kLsbFirst, 24};

// The stored bytes of one pixel, worked out by hand for each layout.
const struct {
  const char* name;
  PixelLayout layout;
  std::uint32_t rgb;
  // In memory order, one entry for each stored byte. The test sizes its buffer by this list, so
  // its length must be bitsPerPixel / 8.
  std::vector<unsigned char> bytes;
} kOnePixel[] = {
    // 0xFF8040 at 5-6-5: red 11111, green 100000, blue 01000 -> 0xFC08.
    {"565 little-endian", Rgb565(kLsbFirst), 0xFF8040, {0x08, 0xFC}},
    {"565 big-endian", Rgb565(kMsbFirst), 0xFF8040, {0xFC, 0x08}},
    // Blue high: 01000 << 11 | 100000 << 5 | 11111 -> 0x441F.
    {"565 blue high", Bgr565, 0xFF8040, {0x1F, 0x44}},
    // 5-5-5: 11111 << 10 | 10000 << 5 | 01000 -> 0x7E08.
    {"555", Rgb555, 0xFF8040, {0x08, 0x7E}},
    {"555 drops the low bits", Rgb555, 0x070707, {0x00, 0x00}},
    {"565 white", Rgb565(kLsbFirst), 0xFFFFFF, {0xFF, 0xFF}},
    {"888 in 24 bits little-endian", Rgb888(24, kLsbFirst), 0xFF8040, {0x40, 0x80, 0xFF}},
    {"888 in 24 bits big-endian", Rgb888(24, kMsbFirst), 0xFF8040, {0xFF, 0x80, 0x40}},
    {"888 in 32 bits big-endian", Rgb888(32, kMsbFirst), 0xFF8040, {0x00, 0xFF, 0x80, 0x40}},
    {"888 blue high", Bgr888, 0xFF8040, {0xFF, 0x80, 0x40, 0x00}},
    // 10 bits: 0xFF -> 0x3FF, 0x80 -> 0x202, 0x40 -> 0x101 -> 0x3FF80901.
    {"10-10-10", Rgb101010, 0xFF8040, {0x01, 0x09, 0xF8, 0x3F}},
    {"10-10-10 white", Rgb101010, 0xFFFFFF, {0xFF, 0xFF, 0xFF, 0x3F}},
    {"10-10-10 black", Rgb101010, 0x000000, {0x00, 0x00, 0x00, 0x00}},
    // Blue high, big-endian: 0x101 << 20 | 0x202 << 10 | 0x3FF -> 0x10180BFF.
    {"10-10-10 blue high big-endian", Bgr101010Msb, 0xFF8040, {0x10, 0x18, 0x0B, 0xFF}},
    {"8-8-8 with alpha: opaque", Argb8888, 0xFF8040, {0x40, 0x80, 0xFF, 0xFF}},
    {"8-8-8 with alpha: black is opaque too", Argb8888, 0x000000, {0x00, 0x00, 0x00, 0xFF}},
    {"10-10-10 with two alpha bits", Argb2101010, 0x000000, {0x00, 0x00, 0x00, 0xC0}},
    {"8-8-8 of depth 24: the pad byte stays 0", Rgb888Depth24, 0xFF8040, {0x40, 0x80, 0xFF, 0x00}},
};

TEST(PixelConverter, StoresEachChannelAtItsMaskInTheLayoutsByteOrder) {
  for (const auto& c : kOnePixel) {
    SCOPED_TRACE(c.name);
    const PixelConverter converter(c.layout);
    // A zeroed buffer would hide a pad byte the converter never wrote, since several cases expect
    // 0x00 there.
    std::vector<unsigned char> stored(c.bytes.size(), 0xAA);
    converter.ConvertRow(&c.rgb, stored.data(), 1);
    EXPECT_EQ(stored, c.bytes);
  }
}

TEST(PixelConverter, ConvertsARowPixelAfterPixelAndWritesNoFurther) {
  const std::uint32_t row[] = {0xFF0000, 0x00FF00, 0x0000FF};
  // Three 16-bit pixels fill six of the eight bytes; the last two must still hold 0xAA. Pure red
  // is 0xF800, stored low byte first as 0x00, 0xF8.
  std::vector<unsigned char> stored(8, 0xAA);
  PixelConverter(Rgb565(kLsbFirst)).ConvertRow(row, stored.data(), 3);
  EXPECT_EQ(stored, (std::vector<unsigned char>{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xAA, 0xAA}));
}

// The mask 0xF0F000 has four clear bits between its runs, 0xFFFF8000 covers bits 15 to 31, and
// 0xFF0000 reaches bit 23 of a pixel that has only 16.
const struct {
  const char* name;
  PixelLayout layout;
} kRefusedLayouts[] = {
    {"8 bits per pixel", {0xE0, 0x1C, 0x03, 8, kLsbFirst}},
    {"an empty mask", {0xF800, 0, 0x1F, 16, kLsbFirst}},
    {"a mask in two runs", {0xF0F000, 0x00FF00, 0xFF, 32, kLsbFirst}},
    {"a mask of 17 bits", {0xFFFF8000, 0x7F00, 0xFF, 32, kLsbFirst}},
    {"masks beyond 16-bit pixels", {0xFF0000, 0x00FF00, 0xFF, 16, kLsbFirst}},
};

TEST(PixelConverter, RefusesLayoutsItCannotFill) {
  for (const auto& c : kRefusedLayouts) {
    SCOPED_TRACE(c.name);
    // cppcheck-suppress unusedScopedObject ; constructing it is what must throw
    EXPECT_THROW(PixelConverter{c.layout}, std::runtime_error);
  }
}

TEST(PixelLayout, OnlyEightBitChannelsRedHighInHostOrderWordsAreTheEnginesOwn) {
  // Taken from the machine running the test, so the same table holds on little-endian and
  // big-endian hosts. Depth decides the last two rows: at 24 the spare byte carries nothing, at 32
  // it is alpha, which a 0x00RRGGBB word would leave at 0.
  const bool hostMsbFirst = std::endian::native == std::endian::big;
  const struct {
    const char* name;
    PixelLayout layout;
    bool enginesOwn;
  } cases[] = {
      {"888 in host-order words", Rgb888(32, hostMsbFirst), true},
      {"888 in the other byte order", Rgb888(32, !hostMsbFirst), false},
      {"888 packed in 24 bits", Rgb888(24, hostMsbFirst), false},
      {"888 blue high", Bgr888, false},
      {"10-10-10", Rgb101010, false},
      {"565", Rgb565(hostMsbFirst), false},
      {"888 of depth 24", {0xFF0000, 0x00FF00, 0x0000FF, 32, hostMsbFirst, 24}, true},
      {"888 with alpha (depth 32)", {0xFF0000, 0x00FF00, 0x0000FF, 32, hostMsbFirst, 32}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsEnginesLayout(c.layout), c.enginesOwn);
  }
}

}  // namespace
