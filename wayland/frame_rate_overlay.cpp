/*
 * Draws the frame rate as text without any font library. The number is formatted into a small
 * buffer, and each character is looked up in a table of bit rows and painted cell by cell as
 * filled blocks. Everything is measured in cells, so `cellSize` alone scales the text and its
 * margins.
 */
#include "wayland/frame_rate_overlay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "wave/block_fill.h"

namespace {

constexpr std::int32_t kGlyphWidth = 3;
constexpr std::int32_t kGlyphHeight = 5;
constexpr std::int32_t kMarginCells = 2;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Five rows of three cells each, the leftmost cell in the highest of the three bits.
struct Glyph {
  char character;
  std::array<std::uint8_t, kGlyphHeight> rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'f', {3, 2, 7, 2, 2}},
    {'p', {0, 7, 5, 7, 4}}, {'s', {3, 4, 2, 1, 6}}, {' ', {0, 0, 0, 0, 0}},
};

const Glyph& GlyphOf(char character) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == character) return glyph;
  }
  // A character without a glyph is drawn as a blank, which therefore has to stay the last entry of
  // the table.
  return kGlyphs[std::size(kGlyphs) - 1];
}

void Fill(const PixelSurface& pixels, const TRect& area, std::uint32_t pixel) {
  FillBlock(pixels, area.Left, area.Top, area.Right, area.Bottom, pixel);
}

}  // namespace

TRect DrawFrameRate(const PixelSurface& pixels, double perSecond, std::int32_t cellSize) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.1f fps", perSecond);
  // snprintf returns a negative number on failure and the uncut length when the text does not fit;
  // the clamp to 0 .. 31 keeps the view inside the buffer.
  const std::string_view shown(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
  const std::int32_t advance = (kGlyphWidth + 1) * cellSize;
  const std::int32_t margin = kMarginCells * cellSize;
  // With cells of 2 pixels, "60.0 fps" has 8 characters of 8 pixels each and margins of 4, which
  // makes a box of 72 x 18.
  const TRect box{0, 0, std::min(pixels.width, 2 * margin + static_cast<std::int32_t>(shown.size()) * advance),
                  std::min(pixels.height, 2 * margin + kGlyphHeight * cellSize)};
  Fill(pixels, box, 0);
  std::int32_t left = margin;
  for (const char character : shown) {
    const Glyph& glyph = GlyphOf(character);
    for (std::int32_t row = 0; row < kGlyphHeight; ++row) {
      for (std::int32_t column = 0; column < kGlyphWidth; ++column) {
        // Column 0 tests bit 2 and column 2 tests bit 0, so the highest bit lands on the left.
        if ((glyph.rows[static_cast<std::size_t>(row)] >> (kGlyphWidth - 1 - column) & 1) == 0) continue;
        const std::int32_t x = left + column * cellSize;
        const std::int32_t y = margin + row * cellSize;
        Fill(pixels, {x, y, std::min(x + cellSize, box.Right), std::min(y + cellSize, box.Bottom)}, kWhite);
      }
    }
    left += advance;
  }
  return box;
}
