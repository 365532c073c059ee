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

#include "wave/fixed_start.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"

// What a window shows, read back from the server, each pixel as 0x00RRGGBB with 8 bits per channel
// whatever the window's visual.
struct Picture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;  // top-down

  bool AllBlack() const {
    for (const std::uint32_t pixel : pixels) {
      if (pixel != 0) return false;
    }
    return true;
  }
  friend bool operator==(const Picture&, const Picture&) = default;
};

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

// The number (from 1) of the engine's frame that `picture` shows, for the render tool's reference
// start (seed 5, start factors 1,1,1,1) at the picture's size, looking at the first `frames` frames;
// 0 when it is none of them. `keptBits` are the bits of 0x00RRGGBB the window's visual keeps: the
// engine's pixels are compared at that precision.
inline int EngineFrameShown(const Picture& picture, int frames, std::uint32_t keptBits = 0xFFFFFF) {
  if (picture.pixels.empty()) return 0;
  MemoryCanvas canvas(picture.width, picture.height);
  WaveFigure figure{TSaverSettings()};
  StartFigure(figure, FixedStart{5, std::array<double, 4>{1, 1, 1, 1}});
  for (int frame = 1; frame <= frames; ++frame) {
    figure.DrawStep(canvas, picture.width, picture.height);
    const PixelSurface& surface = canvas.Surface();
    bool same = true;
    for (std::int32_t y = 0; y < picture.height && same; ++y) {
      for (std::int32_t x = 0; x < picture.width && same; ++x) {
        same = (surface.pixels[surface.IndexOf(x, y)] & keptBits) ==
               picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(x)];
      }
    }
    if (same) return frame;
  }
  return 0;
}

inline std::string Hex(Window window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window);
  return text;
}
