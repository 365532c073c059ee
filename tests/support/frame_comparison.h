#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/pixel_capture.h"
#include "wave/memory_canvas.h"

// What a window shows against the frame an animation composed for it.
struct FrameComparison {
  int figurePixels = 0;  // pixels of the frame that are not black
  int differing = 0;     // pixels where the window shows something other than the frame
};

// Frames are drawn on the window's thread only while it serves messages: call this from that thread
// between messages, and nothing changes while the window is read.
inline FrameComparison CompareWindowWithFrame(HWND window, const MemoryCanvas& frame) {
  const int width = frame.Width();
  const int height = frame.Height();
  const HDC windowDC = GetDC(window);
  const std::vector<std::uint32_t> shown = CapturePixels(windowDC, 0, 0, width, height);
  ReleaseDC(window, windowDC);
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (shown.size() != size) {
    ADD_FAILURE() << "the window could not be read";
    return {};
  }
  FrameComparison compared;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TColor color = frame.PixelAt(x, y);
      const std::uint32_t pixel =
          shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] & 0xFFFFFF;
      if (color != clBlack) ++compared.figurePixels;
      if (RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)) != color) ++compared.differing;
    }
  }
  return compared;
}

// Something else's paint over the whole client area, as a window that lay over it leaves behind.
inline void SmearWindow(HWND window) {
  RECT all{};
  GetClientRect(window, &all);
  const HDC dc = GetDC(window);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GdiFlush();
  ReleaseDC(window, dc);
}
