/*
 * Paints rectangles, pixels and lines into a 32-bit pixel buffer and records the shapes, so that a
 * black clear of the whole picture need only touch what was painted. Each painted shape passes
 * through Records, which either lets it be recorded or makes the next clear a whole one. A clear
 * hands the record on to unmarked_, and ChangedArea marks both records in the tiles of changed_.
 * Those marks pile up until MarkChangedAreaShown resets them.
 */
#include "wave/memory_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "wave/block_fill.h"
#include "wave/dib_pixel.h"
#include "wave/line_raster.h"

namespace {

// Shapes painted and blackened since the changed area was last asked for, beyond which they are
// marked in its tiles at once: an owner that never asks keeps no more than this.
constexpr std::size_t kMostUnmarkedShapes = 4096;

// The part of columns left .. right-1 and rows top .. bottom-1 on the surface (empty when none is).
TRect PartOn(const PixelSurface& surface, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  // Needs a size of at least 0, which both constructors ensure. A block wholly outside collapses
  // to an empty one: columns 120 .. 129 on a width of 100 become 100 .. 100.
  const auto clamp = [](std::int64_t value, std::int32_t size) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, size));
  };
  return {clamp(left, surface.width), clamp(top, surface.height), clamp(right, surface.width),
          clamp(bottom, surface.height)};
}

}  // namespace

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height) : changed_(width, height) {
  surface_.width = std::max(width, 0);
  surface_.height = std::max(height, 0);
  surface_.stride = surface_.width;
  // Zero is black, so here the empty record is already true and no whole clear is due.
  owned_.assign(static_cast<std::size_t>(surface_.width) * static_cast<std::size_t>(surface_.height), 0);
  surface_.pixels = owned_.data();
}

MemoryCanvas::MemoryCanvas(std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
                           std::int32_t changedTileSize)
    : surface_{pixels, width, height, stride}, wholeClearDue_(true), changed_(width, height, changedTileSize) {
  if (pixels == nullptr || width < 0 || height < 0 || stride < width) {
    throw std::invalid_argument("MemoryCanvas: bad pixel buffer");
  }
  // Whatever the buffer holds is unknown: the first whole clear blackens and shows all of it.
}

void MemoryCanvas::SetBrushColor(TColor color) { brush_ = DibPixelFromColor(color); }

void MemoryCanvas::SetPenColor(TColor color) { pen_ = DibPixelFromColor(color); }

void MemoryCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Held in 64 bits so that the widths and heights below cannot overflow for corners far apart.
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::max(x1, x2);  // excluded
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::max(y1, y2);  // excluded
  if (left == right || top == bottom) return;
  if (right - left == 1 && bottom - top == 1) return;
  // Tested before anything is recorded, since the clear empties the record instead of adding to
  // it. With tracking off it is painted below like any other block.
  if (tracking_ && IsWholeBlackFill(left, top, right, bottom)) {  // the frame's clear
    BlackenPainted();
    return;
  }
  const TRect block = PartOn(surface_, left, top, right, bottom);
  // Only the visible part is counted and recorded. Records comes last in the test because it adds
  // to the count.
  if (block.Left < block.Right && block.Top < block.Bottom &&
      Records(std::int64_t{block.Right - block.Left} * (block.Bottom - block.Top))) {
    painted_.AddBlock(block);
  }
  if (pen_ == brush_) {  // one fill
    FillBlock(surface_, left, top, right, bottom, pen_);
    return;
  }
  // The top and bottom rows take the corners, the sides run between them, and the size tests keep
  // thin rectangles from being painted twice. A 3 x 3 one gets 3 + 3 + 1 + 1 pen pixels and 1
  // brush pixel.
  FillBlock(surface_, left, top, right, top + 1, pen_);
  if (bottom - top > 1) FillBlock(surface_, left, bottom - 1, right, bottom, pen_);
  if (bottom - top > 2) {
    FillBlock(surface_, left, top + 1, left + 1, bottom - 1, pen_);
    if (right - left > 1) FillBlock(surface_, right - 1, top + 1, right, bottom - 1, pen_);
    if (right - left > 2) FillBlock(surface_, left + 1, top + 1, right - 1, bottom - 1, brush_);
  }
}

bool MemoryCanvas::IsWholeBlackFill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const {
  // Both colours must be black because the outline takes the pen's; a rectangle reaching past the
  // surface counts too.
  return pen_ == 0 && brush_ == 0 && left <= 0 && top <= 0 && right >= surface_.width && bottom >= surface_.height;
}

void MemoryCanvas::BlackenPainted() {
  if (wholeClearDue_) {
    FillBlock(surface_, 0, 0, surface_.width, surface_.height, 0);
    changed_.MarkAll();
    // The marks now cover the whole picture, so the single shapes have nothing to add.
    unmarked_.Clear();
    painted_.Clear();
    wholeClearDue_ = false;
  } else {
    painted_.Blacken(surface_);
    // Pixels just blackened may still show their old colour on the screen, so their shapes remain
    // part of the changed area.
    unmarked_.TakeAll(painted_);
    if (unmarked_.Count() > kMostUnmarkedShapes) MarkUnmarkedChanges();
  }
  paintedSinceClear_ = 0;
}

bool MemoryCanvas::Records(std::int64_t pixels) {
  if (wholeClearDue_) return false;
  paintedSinceClear_ += pixels;
  // On 800 x 600 the limit is 30000 pixels: the shape that reaches 30000 is still recorded, the
  // one that passes it is not. Overlapping shapes count each time.
  if (paintedSinceClear_ <= std::int64_t{surface_.width} * surface_.height / 16) return true;
  wholeClearDue_ = true;
  painted_.Clear();  // the changed area counts the whole picture until the clear
  return false;
}

void MemoryCanvas::MarkUnmarkedChanges() {
  unmarked_.MarkIn(changed_);
  unmarked_.Clear();
}

void MemoryCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor color) {
  if (!surface_.Contains(x, y)) return;
  surface_.pixels[surface_.IndexOf(x, y)] = DibPixelFromColor(color);
  if (Records(1)) painted_.AddPixel({x, y});
}

void MemoryCanvas::MoveTo(std::int32_t x, std::int32_t y) { penPosition_ = {x, y}; }

void MemoryCanvas::LineTo(std::int32_t x, std::int32_t y) {
  DrawLine(surface_, penPosition_, {x, y}, pen_);
  // The longer of the two distances is the number of pixels DrawLine steps through, the end point
  // excluded: (0,0) to (30,40) counts 40. Parts outside the surface count as well.
  const std::int64_t length = std::max(std::llabs(std::int64_t{x} - penPosition_.x),
                                      std::llabs(std::int64_t{y} - penPosition_.y));
  if (Records(length)) painted_.AddLine(penPosition_, {x, y});
  // Moved last, because both the painting and the record start from the old position.
  penPosition_ = {x, y};
}

TColor MemoryCanvas::PixelAt(std::int32_t x, std::int32_t y) const {
  if (!surface_.Contains(x, y)) throw std::out_of_range("MemoryCanvas::PixelAt: outside the surface");
  return ColorFromDibPixel(surface_.pixels[surface_.IndexOf(x, y)]);
}

DirtyTiles MemoryCanvas::PaintedArea() const {
  DirtyTiles area(surface_.width, surface_.height);
  if (wholeClearDue_) {
    area.MarkAll();
  } else {
    painted_.MarkIn(area);
  }
  return area;
}

void MemoryCanvas::TrackDirtyAreas(bool on) {
  tracking_ = on;
  wholeClearDue_ = true;  // whole clears leave no record of what is black
  paintedSinceClear_ = 0;
  painted_.Clear();
}

std::vector<TRect> MemoryCanvas::ChangedArea(std::size_t most) {
  if (!tracking_) return {TRect{0, 0, surface_.width, surface_.height}};
  MarkUnmarkedChanges();
  // Marked, not moved: the next clear blackens them, and that is a change again.
  if (wholeClearDue_) {
    // The record is incomplete, so any pixel may have changed. Until the whole clear comes, every
    // call yields the whole picture again, even just after MarkChangedAreaShown.
    changed_.MarkAll();
  } else {
    painted_.MarkIn(changed_);
  }
  return changed_.Rectangles(most);
}

// Call it before painting goes on: a clear after ChangedArea can mark new changes in these tiles,
// and the reset would drop them too.
void MemoryCanvas::MarkChangedAreaShown() { changed_.Reset(); }

std::vector<TRect> MemoryCanvas::TakeChangedArea(std::size_t most) {
  std::vector<TRect> changed = ChangedArea(most);
  MarkChangedAreaShown();
  return changed;
}
