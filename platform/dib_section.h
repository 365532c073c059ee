#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/gdi_object.h"

// A 32-bpp top-down DIB section from CreateDIBSection: rows top first, no gaps between them, each
// pixel 0x00RRGGBB. GDI may still be writing to the bits from earlier calls on a DC that holds the
// bitmap: GdiFlush before reading them after GDI drawing.
class DibSection {
 public:
  // Throws std::invalid_argument for a size of 0 or less, std::runtime_error when the system
  // refuses.
  DibSection(std::int32_t width, std::int32_t height);

  HBITMAP get() const { return bitmap_.get(); }
  std::uint32_t* Bits() const { return bits_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::uint32_t* bits_ = nullptr;  // set by CreateDIBSection while bitmap_ is made
  GdiObject<HBITMAP> bitmap_;
};
