#pragma once

#include <cstdint>

#include "core/canvas_types.h"

// The drawing surface an animation draws on: the six operations of a solid, 1-pixel pen and a brush,
// with Windows GDI's meaning, plus the lock that keeps the worker's first clear apart from any use of
// the surface on the main thread.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetPenColor(TColor color) = 0;
  // Fills columns x1 .. x2-1 and rows y1 .. y2-1 with the brush colour, outlined in the pen colour.
  virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // Paints one pixel; a point outside the surface is ignored.
  virtual void SetPixel(std::int32_t x, std::int32_t y, TColor color) = 0;
  // Sets the pen position; draws nothing.
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  // Draws from the pen position to (x, y) in the pen colour, without painting (x, y) itself, clipped
  // to the surface; the pen position becomes (x, y).
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;

  // BasicLockable, so std::lock_guard<TCanvas> works.
  virtual void lock() = 0;
  virtual void unlock() = 0;
};
