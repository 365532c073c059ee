#pragma once

#include <windows.h>

#include <mutex>

#include "platform/selected_object.h"
#include "core/canvas.h"

// A canvas that draws with GDI on a device context it does not own. It draws with the DC's own
// colour-settable pen and brush (DC_PEN, DC_BRUSH), so changing a colour is SetDCPenColor or
// SetDCBrushColor and no GDI object is ever created; both are selected for the canvas's life and the
// DC's previous pen and brush are selected back when it goes. Use it on one thread at a time (the
// lock serves that), and only while the DC exists.
class GdiCanvas final : public TCanvas {
 public:
  // Throws std::runtime_error when the pen or brush cannot be selected.
  explicit GdiCanvas(HDC dc);
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // Each throws std::runtime_error when GDI refuses the call.
  void SetBrushColor(TColor color) override;
  void SetPenColor(TColor color) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void SetPixel(std::int32_t x, std::int32_t y, TColor color) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void lock() override { mutex_.lock(); }
  void unlock() override { mutex_.unlock(); }

 private:
  HDC dc_;
  SelectedObject pen_;
  SelectedObject brush_;
  COLORREF penColor_;
  COLORREF brushColor_;
  std::mutex mutex_;
};
