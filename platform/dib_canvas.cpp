#include "platform/dib_canvas.h"

DibCanvas::DibCanvas(std::int32_t width, std::int32_t height)
    : dib_(width, height),
      dc_(OrThrow(CreateCompatibleDCFor(nullptr), "CreateCompatibleDC")),
      selected_(OrThrow(SelectInto(dc_.get(), dib_.get()), "SelectObject")),
      canvas_(dib_.Bits(), width, height, width) {}

bool DibCanvas::Present(HDC target) { return Present(target, {TRect{0, 0, dib_.Width(), dib_.Height()}}); }

bool DibCanvas::Present(HDC target, const std::vector<TRect>& parts) {
  bool copied = true;
  for (const TRect& part : parts) {
    copied = BitBlt(target, part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top, dc_.get(), part.Left,
                    part.Top, SRCCOPY) != FALSE &&
             copied;
  }
  // The copies may wait in this thread's GDI batch; they must have read the bits before the next
  // frame is written into them directly. A batched copy that fails says so only here.
  const bool flushed = GdiFlush() != FALSE;
  return copied && flushed;
}
