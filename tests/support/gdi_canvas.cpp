#include "support/gdi_canvas.h"

#include <stdexcept>
#include <string>

namespace {

void Check(BOOL result, const char* call) {
  if (!result) throw std::runtime_error(std::string(call) + " failed.");
}

// TColor and COLORREF share one layout: red in the low byte.
COLORREF ColorRef(TColor color) { return static_cast<COLORREF>(color); }

}  // namespace

GdiCanvas::GdiCanvas(HDC dc)
    : dc_(dc),
      pen_(OrThrow(SelectInto(dc, GetStockObject(DC_PEN)), "SelectObject")),
      brush_(OrThrow(SelectInto(dc, GetStockObject(DC_BRUSH)), "SelectObject")),
      penColor_(GetDCPenColor(dc)),
      brushColor_(GetDCBrushColor(dc)) {}

void GdiCanvas::SetBrushColor(TColor color) {
  if (ColorRef(color) == brushColor_) return;
  Check(SetDCBrushColor(dc_, ColorRef(color)) != CLR_INVALID, "SetDCBrushColor");
  brushColor_ = ColorRef(color);
}

void GdiCanvas::SetPenColor(TColor color) {
  if (ColorRef(color) == penColor_) return;
  Check(SetDCPenColor(dc_, ColorRef(color)) != CLR_INVALID, "SetDCPenColor");
  penColor_ = ColorRef(color);
}

void GdiCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  Check(::Rectangle(dc_, x1, y1, x2, y2), "Rectangle");
}

void GdiCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor color) {
  // -1 means the point lies outside the clipping region (or the call failed, which GDI does not
  // tell apart); a point outside is ignored by contract, so the result is of no use.
  ::SetPixel(dc_, x, y, ColorRef(color));
}

void GdiCanvas::MoveTo(std::int32_t x, std::int32_t y) { Check(MoveToEx(dc_, x, y, nullptr), "MoveToEx"); }

void GdiCanvas::LineTo(std::int32_t x, std::int32_t y) { Check(::LineTo(dc_, x, y), "LineTo"); }
