#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/compatible_dc.h"
#include "platform/dib_section.h"
#include "platform/selected_object.h"
#include "wave/dib_pixel.h"
#include "wave/pixel_surface.h"

// A black 32-bpp picture in a memory DC, for drawing on with real GDI and reading back exactly.
class GdiPicture {
 public:
  GdiPicture(std::int32_t width, std::int32_t height) : dib_(width, height),
        dc_(OrThrow(CreateCompatibleDCFor(nullptr), "CreateCompatibleDC")),
        selected_(OrThrow(SelectInto(dc_.get(), dib_.get()), "SelectObject")) {}

  HDC dc() const { return dc_.get(); }
  // The pixels, with every GDI call made so far finished.
  PixelSurface Surface() const {
    GdiFlush();
    return PixelSurface{dib_.Bits(), dib_.Width(), dib_.Height(), dib_.Width()};
  }
  TColor PixelAt(std::int32_t x, std::int32_t y) const {
    const PixelSurface surface = Surface();
    return ColorFromDibPixel(surface.pixels[surface.IndexOf(x, y)]);
  }

 private:
  DibSection dib_;
  CompatibleDC dc_;
  SelectedObject selected_;
};
