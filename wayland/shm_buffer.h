#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>

#include "core/canvas_types.h"
#include "wave/pixel_surface.h"
#include "wayland/proxy.h"

// One wl_shm buffer of 32-bit XRGB pixels (the engine's 0x00RRGGBB in this machine's byte order) in
// memory of its own. It is busy from its attachment until the compositor releases it; only a buffer
// that is not busy may be written.
class ShmBuffer {
 public:
  // A black buffer of this size (at least 1 x 1). Throws std::runtime_error when the memory cannot be
  // had.
  ShmBuffer(wl_shm* shm, std::int32_t width, std::int32_t height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  bool Busy() const { return busy_; }
  PixelSurface Pixels() const { return pixels_; }
  // Attaches it to `surface` for the next commit; busy from now on.
  void AttachTo(wl_surface* surface);

 private:
  static void BufferRelease(void* data, wl_buffer* buffer);
  static const wl_buffer_listener kBufferListener;

  std::size_t size_ = 0;
  void* memory_ = nullptr;
  PixelSurface pixels_;
  ProxyOwner<wl_buffer> buffer_;
  bool busy_ = false;
};
