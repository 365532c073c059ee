#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/canvas_types.h"
#include "wave/pixel_surface.h"
#include "x11/pixel_layout.h"

// The back buffer of one window and the one call that shows it. The engine draws 0x00RRGGBB pixels
// in top-down rows into Pixels(). When the window's visual keeps its pixels in that layout (24-bit
// true colour on this machine's byte order), that buffer is the X image itself; on any other
// true-colour visual it is a frame of its own, and only the parts that are put are converted into
// the image. The image lives in memory shared with the server when the server offers the MIT-SHM
// extension and can reach that memory, else in ordinary memory sent with XPutImage.
//
// A put through shared memory is not waited for: the server reads the memory when it gets to the
// request and then sends an event saying so, which the owner hands to TakeCompletion with its other
// events. Until then (Busy) the pixels must not change; WaitUntilFree waits for the server when the
// event has not come yet.
class FramePresenter {
 public:
  enum class Transport { kSharedMemory, kPutImage };

  // Throws std::runtime_error when the window's visual is not one the program draws on.
  FramePresenter(Display* display, Window window, Transport wanted);
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // A black buffer of this size (at least 1 x 1) in place of the previous one. Throws
  // std::runtime_error when the server's image format cannot hold the visual's pixels.
  void Resize(std::int32_t width, std::int32_t height);
  PixelSurface Pixels();
  Transport Used() const { return transport_; }

  // Puts the whole buffer on the window and sends the request on its way.
  void Present();
  // Puts the given parts of the buffer on the same place of the window, one request each, and sends
  // them on their way.
  void Present(const std::vector<TRect>& parts);

  // Whether the server may still read the buffer of a put.
  bool Busy() const { return busy_; }
  // True when `event` is the server's word that it has read the buffer for a put (then handled).
  bool TakeCompletion(const XEvent& event);
  // Returns once the server has read the buffer for every put so far.
  void WaitUntilFree();

 private:
  bool CreateSharedImage(std::int32_t width, std::int32_t height);
  void CreatePlainImage(std::int32_t width, std::int32_t height);
  // Where the engine draws: the image itself, or a frame of its own with a converter to the image.
  void ChooseFrame();
  void ConvertToImage(const PixelConverter& converter, const TRect& part) const;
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
  std::optional<PixelConverter> converter_;  // set when the image's layout is not the engine's
  std::vector<std::uint32_t> frame_;         // the engine's pixels when they are converted
  int completionType_ = -1;                  // the event type of the shared-memory extension's word
  unsigned long lastPutSerial_ = 0;          // the request whose completion ends Busy
  bool busy_ = false;
};
