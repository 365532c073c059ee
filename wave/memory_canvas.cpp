#include "wave/memory_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "wave/dib_pixel.h"
#include "wave/line_raster.h"

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height)
    : painted_(width, height), cleared_(width, height) {
  surface_.width = std::max(width, 0);
  surface_.height = std::max(height, 0);
  surface_.stride = surface_.width;
  owned_.assign(static_cast<std::size_t>(surface_.width) * static_cast<std::size_t>(surface_.height), 0);
  surface_.pixels = owned_.data();
}

MemoryCanvas::MemoryCanvas(std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride)
    : surface_{pixels, width, height, stride}, painted_(width, height), cleared_(width, height) {
  if (pixels == nullptr || width < 0 || height < 0 || stride < width) {
    throw std::invalid_argument("MemoryCanvas: bad pixel buffer");
  }
  // Whatever the buffer holds is unknown: the first whole clear blackens and shows all of it.
  painted_.MarkAll();
}

void MemoryCanvas::SetBrushColor(TColor color) { brush_ = DibPixelFromColor(color); }

void MemoryCanvas::SetPenColor(TColor color) { pen_ = DibPixelFromColor(color); }

void MemoryCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::max(x1, x2);  // excluded
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::max(y1, y2);  // excluded
  if (left == right || top == bottom) return;
  if (right - left == 1 && bottom - top == 1) return;
  if (tracking_ && IsWholeBlackFill(left, top, right, bottom)) {  // the frame's clear
    BlackenPaintedArea();
    return;
  }
  const auto visible = [](std::int64_t from, std::int64_t to, std::int32_t size) {
    return std::clamp<std::int64_t>(to, 0, size) - std::clamp<std::int64_t>(from, 0, size);
  };
  if (KeepsMarking(visible(left, right, surface_.width) * visible(top, bottom, surface_.height))) {
    painted_.Mark(left, top, right, bottom);
  }
  if (pen_ == brush_) {  // one fill
    FillRows(left, top, right, bottom, pen_);
    return;
  }
  FillRows(left, top, right, top + 1, pen_);
  if (bottom - top > 1) FillRows(left, bottom - 1, right, bottom, pen_);
  if (bottom - top > 2) {
    FillRows(left, top + 1, left + 1, bottom - 1, pen_);
    if (right - left > 1) FillRows(right - 1, top + 1, right, bottom - 1, pen_);
    if (right - left > 2) FillRows(left + 1, top + 1, right - 1, bottom - 1, brush_);
  }
}

void MemoryCanvas::FillRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                            std::uint32_t pixel) {
  const auto x0 = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, surface_.width));
  const auto x1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(right, 0, surface_.width));
  const auto y0 = static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, surface_.height));
  const auto y1 = static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, 0, surface_.height));
  if (x0 >= x1 || y0 >= y1) return;
  const auto rowLength = static_cast<std::size_t>(x1 - x0);
  // Whole rows of a gapless picture are one block; a pixel of four equal bytes (black) is a memset.
  const bool oneBlock = rowLength == static_cast<std::size_t>(surface_.stride);
  const std::size_t runLength = oneBlock ? rowLength * static_cast<std::size_t>(y1 - y0) : rowLength;
  const std::int32_t runs = oneBlock ? 1 : y1 - y0;
  const bool bytewise = pixel == (pixel & 0xFF) * 0x01010101u;
  std::uint32_t* run = surface_.pixels + surface_.IndexOf(x0, y0);
  for (std::int32_t i = 0; i < runs; ++i, run += surface_.stride) {
    if (bytewise) {
      std::memset(run, static_cast<int>(pixel & 0xFF), runLength * sizeof(std::uint32_t));
    } else {
      std::fill_n(run, runLength, pixel);
    }
  }
}

bool MemoryCanvas::IsWholeBlackFill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const {
  return pen_ == 0 && brush_ == 0 && left <= 0 && top <= 0 && right >= surface_.width && bottom >= surface_.height;
}

void MemoryCanvas::BlackenPaintedArea() {
  painted_.ForEachRun([this](const TRect& run) { FillRows(run.Left, run.Top, run.Right, run.Bottom, 0); });
  cleared_.Unite(painted_);
  painted_.Reset();
  paintedSinceClear_ = 0;
  marking_ = true;
}

bool MemoryCanvas::KeepsMarking(std::int64_t pixels) {
  if (!marking_) return false;
  paintedSinceClear_ += pixels;
  if (paintedSinceClear_ <= std::int64_t{surface_.width} * surface_.height / 16) return true;
  painted_.MarkAll();
  marking_ = false;
  return false;
}

void MemoryCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor color) {
  if (!surface_.Contains(x, y)) return;
  surface_.pixels[surface_.IndexOf(x, y)] = DibPixelFromColor(color);
  if (KeepsMarking(1)) painted_.MarkPixel(x, y);
}

void MemoryCanvas::MoveTo(std::int32_t x, std::int32_t y) { penPosition_ = {x, y}; }

void MemoryCanvas::LineTo(std::int32_t x, std::int32_t y) {
  DrawLine(surface_, penPosition_, {x, y}, pen_);
  const std::int64_t length = std::max(std::llabs(std::int64_t{x} - penPosition_.x),
                                      std::llabs(std::int64_t{y} - penPosition_.y));
  if (KeepsMarking(length)) MarkLine(painted_, penPosition_, {x, y});
  penPosition_ = {x, y};
}

TColor MemoryCanvas::PixelAt(std::int32_t x, std::int32_t y) const {
  if (!surface_.Contains(x, y)) throw std::out_of_range("MemoryCanvas::PixelAt: outside the surface");
  return ColorFromDibPixel(surface_.pixels[surface_.IndexOf(x, y)]);
}

void MemoryCanvas::TrackDirtyAreas(bool on) {
  tracking_ = on;
  marking_ = on;
  paintedSinceClear_ = 0;
  painted_.MarkAll();  // whole clears leave no record of what is black
}

std::vector<TRect> MemoryCanvas::ChangedArea(std::size_t most) {
  if (!tracking_) return {TRect{0, 0, surface_.width, surface_.height}};
  cleared_.Unite(painted_);  // kept there: the painted area may be cleared before it is shown
  return cleared_.Rectangles(most);
}

void MemoryCanvas::MarkChangedAreaShown() { cleared_.Reset(); }

std::vector<TRect> MemoryCanvas::TakeChangedArea(std::size_t most) {
  std::vector<TRect> changed = ChangedArea(most);
  MarkChangedAreaShown();
  return changed;
}
