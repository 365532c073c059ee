#include "platform/dib_canvas.h"

DibCanvas::DibCanvas(std::int32_t width, std::int32_t height)
    : dib_(width, height),
      dc_(OrThrow(CreateCompatibleDCFor(nullptr), "CreateCompatibleDC")),
      selected_(OrThrow(SelectInto(dc_.get(), dib_.get()), "SelectObject")),
      canvas_(dib_.Bits(), width, height, width) {}

bool DibCanvas::Present(HDC target) {
  const BOOL copied = BitBlt(target, 0, 0, dib_.Width(), dib_.Height(), dc_.get(), 0, 0, SRCCOPY);
  // The copy may wait in this thread's GDI batch; it must have read the bits before the next frame
  // is written into them directly.
  GdiFlush();
  return copied != FALSE;
}
