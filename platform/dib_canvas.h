#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/compatible_dc.h"
#include "platform/dib_section.h"
#include "platform/selected_object.h"
#include "wave/memory_canvas.h"

// An off-screen picture: a 32-bpp top-down DIB section held by a memory DC, drawn on through a
// MemoryCanvas that writes straight into its bits, and shown whole with one BitBlt or in parts with
// one BitBlt each.
class DibCanvas {
 public:
  // Throws std::invalid_argument for a size of 0 or less, std::runtime_error when GDI refuses.
  DibCanvas(std::int32_t width, std::int32_t height);
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  MemoryCanvas& Canvas() { return canvas_; }
  const MemoryCanvas& Canvas() const { return canvas_; }

  // Copies the whole picture to (0, 0) of `target`. While another thread may draw on the canvas,
  // hold the canvas's lock around this. Returns false when GDI refuses the copy; the picture is
  // then simply not shown, and the next Present tries again.
  bool Present(HDC target);
  // Copies the given parts of the picture to the same place of `target`, as Present does.
  bool Present(HDC target, const std::vector<TRect>& parts);

 private:
  DibSection dib_;
  CompatibleDC dc_;
  SelectedObject selected_;
  MemoryCanvas canvas_;
};
