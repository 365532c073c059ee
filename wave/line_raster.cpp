#include "wave/line_raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// The line seen along its major axis. Pixel i (0 <= i < majorSpan) lies at major coordinate
// major0 + i * majorSign and minor coordinate minor0 + minorSign * MinorOffset(i), where
//   MinorOffset(i) = floor((2 i minorSpan + majorSpan - bias) / (2 majorSpan)),
// the ideal offset i * minorSpan / majorSpan rounded to the nearest whole number; `bias` 1 rounds
// ties down (towards the start), 0 rounds them up. Taking the pixel with the smaller minor
// coordinate at a tie means rounding down on an increasing minor axis and up on a decreasing one.
//
// The spans come from 32-bit coordinates, so each is below 2^32 and their product fits in 64 bits
// unsigned; every product below stays within that.
struct Walk {
  std::int64_t major0;
  std::int64_t minor0;
  int majorSign;
  int minorSign;
  std::uint64_t majorSpan;  // > 0
  std::uint64_t minorSpan;  // <= majorSpan
  std::uint64_t bias;
  std::int64_t majorSize;  // surface extent along each axis
  std::int64_t minorSize;
};

// The smallest i with MinorOffset(i) >= k, for 1 <= k <= minorSpan:
//   MinorOffset(i) >= k  <=>  i * minorSpan >= majorSpan * k - floor((majorSpan - bias) / 2).
std::uint64_t FirstStepReaching(const Walk& walk, std::uint64_t k) {
  const std::uint64_t need = walk.majorSpan * k - (walk.majorSpan - walk.bias) / 2;
  return need / walk.minorSpan + (need % walk.minorSpan != 0 ? 1 : 0);
}

// The range [first, last] of steps whose pixels lie on the surface; false when there is none.
// Clipping only narrows the range, so the pixels inside are those of the whole line.
bool VisibleSteps(const Walk& walk, std::int64_t& first, std::int64_t& last) {
  first = 0;
  last = static_cast<std::int64_t>(walk.majorSpan) - 1;
  if (walk.majorSign > 0) {
    first = std::max(first, -walk.major0);
    last = std::min(last, walk.majorSize - 1 - walk.major0);
  } else {
    first = std::max(first, walk.major0 - (walk.majorSize - 1));
    last = std::min(last, walk.major0);
  }
  if (first > last) return false;

  // The minor offsets that land on the surface: lowOffset .. highOffset.
  const std::int64_t lowOffset = walk.minorSign > 0 ? -walk.minor0 : walk.minor0 - (walk.minorSize - 1);
  const std::int64_t highOffset = walk.minorSign > 0 ? walk.minorSize - 1 - walk.minor0 : walk.minor0;
  const auto minorSpan = static_cast<std::int64_t>(walk.minorSpan);
  // MinorOffset runs from 0 up to at most minorSpan and never decreases.
  if (highOffset < 0 || lowOffset > minorSpan) return false;
  if (lowOffset >= 1) {
    first = std::max(first, static_cast<std::int64_t>(FirstStepReaching(walk, static_cast<std::uint64_t>(lowOffset))));
  }
  if (highOffset < minorSpan) {
    const auto beyond = FirstStepReaching(walk, static_cast<std::uint64_t>(highOffset + 1));
    last = std::min(last, static_cast<std::int64_t>(beyond) - 1);
  }
  return first <= last;
}

// Where painting starts: the pixel of step `first` and its Bresenham error term, from the closed
// form 2 first minorSpan + majorSpan - bias = 2 q majorSpan + (2 r + majorSpan - bias), where
// first minorSpan = q majorSpan + r. The error is negative until a minor step is due.
struct Cursor {
  // cppcheck-suppress unusedStructMember ; DrawLine reads it through a structured binding
  std::ptrdiff_t at;
  std::int64_t error;
};

Cursor CursorAt(const Walk& walk, bool xMajor, std::int64_t first, const PixelSurface& surface) {
  const std::uint64_t product = static_cast<std::uint64_t>(first) * walk.minorSpan;
  const std::uint64_t twoMajor = 2 * walk.majorSpan;
  const std::uint64_t tail = 2 * (product % walk.majorSpan) + walk.majorSpan - walk.bias;
  const std::uint64_t offset = product / walk.majorSpan + tail / twoMajor;
  const std::int64_t major = walk.major0 + walk.majorSign * first;
  const std::int64_t minor = walk.minor0 + walk.minorSign * static_cast<std::int64_t>(offset);
  const auto x = static_cast<std::int32_t>(xMajor ? major : minor);  // on the surface
  const auto y = static_cast<std::int32_t>(xMajor ? minor : major);
  return {surface.IndexOf(x, y), static_cast<std::int64_t>(tail % twoMajor) - static_cast<std::int64_t>(twoMajor)};
}

// The walk of the line from `from` to `to` over a surface of width x height; false for a line of
// no length, which paints nothing.
bool WalkOf(std::int32_t width, std::int32_t height, TPoint from, TPoint to, Walk& walk, bool& xMajor) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  if (dx == 0 && dy == 0) return false;

  const auto spanX = static_cast<std::uint64_t>(std::llabs(dx));
  const auto spanY = static_cast<std::uint64_t>(std::llabs(dy));
  xMajor = spanX > spanY;  // an exact diagonal has no ties: either axis will do
  const int signX = dx < 0 ? -1 : 1;
  const int signY = dy < 0 ? -1 : 1;
  walk.major0 = xMajor ? from.x : from.y;
  walk.minor0 = xMajor ? from.y : from.x;
  walk.majorSign = xMajor ? signX : signY;
  walk.minorSign = xMajor ? signY : signX;
  walk.majorSpan = xMajor ? spanX : spanY;
  walk.minorSpan = xMajor ? spanY : spanX;
  walk.bias = walk.minorSign > 0 ? 1 : 0;
  walk.majorSize = xMajor ? width : height;
  walk.minorSize = xMajor ? height : width;
  return true;
}

}  // namespace

void DrawLine(const PixelSurface& surface, TPoint from, TPoint to, std::uint32_t pixel) {
  if (surface.width <= 0 || surface.height <= 0) return;
  Walk walk{};
  bool xMajor = false;
  if (!WalkOf(surface.width, surface.height, from, to, walk, xMajor)) return;
  const int signX = xMajor ? walk.majorSign : walk.minorSign;
  const int signY = xMajor ? walk.minorSign : walk.majorSign;

  std::int64_t first = 0;
  std::int64_t last = 0;
  if (!VisibleSteps(walk, first, last)) return;
  auto [at, error] = CursorAt(walk, xMajor, first, surface);
  auto count = static_cast<std::ptrdiff_t>(last - first + 1);  // at most the surface's extent
  std::uint32_t* const pixels = surface.pixels;

  if (walk.minorSpan == 0 && xMajor) {  // horizontal: one run
    if (walk.majorSign < 0) at -= count - 1;
    std::fill_n(pixels + at, count, pixel);
    return;
  }
  const std::ptrdiff_t stepX = signX;
  const std::ptrdiff_t stepY = static_cast<std::ptrdiff_t>(signY) * surface.stride;
  const std::ptrdiff_t majorStep = xMajor ? stepX : stepY;
  const std::ptrdiff_t minorStep = xMajor ? stepY : stepX;
  const auto twoMinor = static_cast<std::int64_t>(2 * walk.minorSpan);
  const auto twoMajor = static_cast<std::int64_t>(2 * walk.majorSpan);
  for (; count > 0; --count) {
    pixels[at] = pixel;
    at += majorStep;
    error += twoMinor;
    if (error >= 0) {
      error -= twoMajor;
      at += minorStep;
    }
  }
}

void MarkLine(DirtyTiles& tiles, TPoint from, TPoint to) {
  if (tiles.Width() <= 0 || tiles.Height() <= 0) return;
  Walk walk{};
  bool xMajor = false;
  if (!WalkOf(tiles.Width(), tiles.Height(), from, to, walk, xMajor)) return;
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (!VisibleSteps(walk, first, last)) return;
  // Over the steps i of a piece, MinorOffset(i) never decreases and lies between floor(i minorSpan /
  // majorSpan) and one more, so the piece's pixels lie between its first step's lower bound and
  // its last step's upper one.
  const auto lowOffset = [&](std::int64_t step) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(step) * walk.minorSpan / walk.majorSpan);
  };
  // Pieces end at tile edges along the major axis, so each lies in one row (or column) of tiles.
  const std::int64_t tile = tiles.TileSize();
  for (std::int64_t start = first, end = 0; start <= last; start = end + 1) {
    const std::int64_t major = walk.major0 + walk.majorSign * start;  // on the surface: >= 0
    end = std::min(last, start + (walk.majorSign > 0 ? tile - 1 - major % tile : major % tile));
    const std::int64_t majorEnd = walk.major0 + walk.majorSign * end;
    const std::int64_t minorA = walk.minor0 + walk.minorSign * lowOffset(start);
    const std::int64_t highOffset = std::min(lowOffset(end) + 1, static_cast<std::int64_t>(walk.minorSpan));
    const std::int64_t minorB = walk.minor0 + walk.minorSign * highOffset;
    const std::int64_t majorLow = std::min(major, majorEnd);
    const std::int64_t majorHigh = std::max(major, majorEnd) + 1;
    const std::int64_t minorLow = std::min(minorA, minorB);
    const std::int64_t minorHigh = std::max(minorA, minorB) + 1;
    if (xMajor) {
      tiles.Mark(majorLow, minorLow, majorHigh, minorHigh);
    } else {
      tiles.Mark(minorLow, majorLow, minorHigh, majorHigh);
    }
  }
}
