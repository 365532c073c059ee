#pragma once

// GoogleTest before Xlib, whose macros (None, Bool, ...) would rewrite GoogleTest's code.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_frames.h"

// One channel of a read-back pixel value at 8 bits: a narrower channel's bits moved to the top, a
// wider one's top 8 bits.
inline std::uint32_t ChannelAtEightBits(unsigned long pixel, unsigned long mask) {
  const int width = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  return static_cast<std::uint32_t>(width >= 8 ? value >> (width - 8) : value << (8 - width));
}

// What `window` shows; no picture (no pixels) while it is not viewable: the program names its own
// window before it maps it, and the server refuses to read a window that is not on the screen.
inline Picture Capture(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) return {};
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  Picture picture{attributes.width, attributes.height, {}};
  const Visual* visual = attributes.visual;
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.pixels.push_back(ChannelAtEightBits(pixel, visual->red_mask) << 16 |
                               ChannelAtEightBits(pixel, visual->green_mask) << 8 |
                               ChannelAtEightBits(pixel, visual->blue_mask));
    }
  }
  XDestroyImage(image);
  return picture;
}

// Captures until `wanted` holds for a capture or `limit` passes; the last capture.
inline Picture CaptureUntil(Display* display, Window window, std::chrono::milliseconds limit,
                            const std::function<bool(const Picture&)>& wanted) {
  const auto until = std::chrono::steady_clock::now() + limit;
  Picture picture = Capture(display, window);
  while (!wanted(picture) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    picture = Capture(display, window);
  }
  return picture;
}

inline std::string Hex(Window window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window);
  return text;
}
