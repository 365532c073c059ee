#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "core/canvas_types.h"
#include "wave/pixel_surface.h"

// The back buffer of one window and the one call that shows it. The buffer holds 0x00RRGGBB
// pixels in top-down rows, the memory canvas's layout, which is also the X image's for a
// true-colour visual with 8 bits per channel; the engine draws straight into it. It lives in
// memory shared with the server when the server offers the MIT-SHM extension and can reach that
// memory, else in ordinary memory sent with XPutImage.
class FramePresenter {
 public:
  enum class Transport { kSharedMemory, kPutImage };

  // Throws std::runtime_error when the window's visual is not 24-bit true colour in that layout.
  FramePresenter(Display* display, Window window, Transport wanted);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // A black buffer of this size (at least 1 x 1) in place of the previous one.
  void Resize(std::int32_t width, std::int32_t height);
  PixelSurface Pixels() const;
  Transport Used() const { return transport_; }

  // Puts the whole buffer on the window and waits until the server has it, so the next frame may
  // be drawn into the same memory.
  void Present();
  // Puts the given parts of the buffer on the same place of the window, one request each, and
  // waits as Present does.
  void Present(const std::vector<TRect>& parts);

 private:
  bool CreateSharedImage(std::int32_t width, std::int32_t height);
  void CreatePlainImage(std::int32_t width, std::int32_t height);
  void Release();

  Display* display_;
  Window window_;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  GC gc_ = nullptr;
  Transport transport_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  std::vector<std::uint32_t> plainPixels_;
};
