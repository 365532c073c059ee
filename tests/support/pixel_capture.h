#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The pixels of an area of `source` as another program reads them back (0x00RRGGBB, top-down rows),
// through a 32-bit DIB section.
inline std::vector<std::uint32_t> CapturePixels(HDC source, int left, int top, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const HDC copyDC = CreateCompatibleDC(source);
  const HBITMAP copy = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> pixels;
  if (copyDC != nullptr && copy != nullptr) {
    const HGDIOBJ old = SelectObject(copyDC, copy);
    BitBlt(copyDC, 0, 0, width, height, source, left, top, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    pixels.assign(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SelectObject(copyDC, old);
  }
  if (copy != nullptr) DeleteObject(copy);
  if (copyDC != nullptr) DeleteDC(copyDC);
  return pixels;
}

// The same for an area of the screen.
inline std::vector<std::uint32_t> CaptureScreen(int left, int top, int width, int height) {
  const HDC screen = GetDC(nullptr);
  auto pixels = CapturePixels(screen, left, top, width, height);
  ReleaseDC(nullptr, screen);
  return pixels;
}
