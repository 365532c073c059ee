#pragma once

#include <wayland-client.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "hack/frame_rate.h"
#include "hack/hack_options.h"
#include "wave/dirty_tiles.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"
#include "wayland/frame_forecast.h"
#include "wayland/saver_globals.h"
#include "wayland/shm_buffer.h"
#include "wayland/step_pacing.h"

// One output and the figure on it: a full-screen xdg-shell toplevel on that output, its own run of
// the wave drawn in the output's own pixels, two wl_shm buffers to show it with, paced by the
// surface's frame callbacks (StepPacing). The surface is made once the output has told its size and
// scale; the figure starts afresh whenever the size in pixels changes.
//
// The figure is drawn straight into a free buffer, each buffer with a canvas of its own: a frame
// clears exactly what that buffer's last frame painted, so the buffer then holds the figure's frame
// whatever the other showed meanwhile, and nothing is copied.
class OutputSurface {
 public:
  using Clock = std::chrono::steady_clock;

  // Takes `output`, bound from the registry under `name`. `screen` counts the outputs in the order
  // they came (0 first), for the figure's seed. `closeRequested` is set when the compositor asks
  // the surface to close.
  OutputSurface(const SaverGlobals& globals, wl_output* output, std::uint32_t name, std::uint32_t screen,
                const HackOptions& options, bool& closeRequested);
  ~OutputSurface();
  OutputSurface(const OutputSurface&) = delete;
  OutputSurface& operator=(const OutputSurface&) = delete;

  std::uint32_t Name() const { return name_; }
  // Runs what is due at `now` (steps, a commit); returns when it wants to run again if no event
  // comes first.
  Clock::time_point Run(Clock::time_point now);
  // When the frame callback it awaits should come: max() when it awaits none, min() when that is
  // not known yet.
  Clock::time_point FrameExpectedAt() const;
  std::int64_t Steps() const { return steps_; }
  std::int64_t Pictures() const { return pictures_; }

 private:
  struct BufferSlot {
    std::unique_ptr<ShmBuffer> buffer;
    std::unique_ptr<MemoryCanvas> canvas;  // over the buffer's pixels
    std::vector<TRect> lastChange;  // what its last picture changed in it
  };

  static void OutputGeometry(void* data, wl_output* output, std::int32_t x, std::int32_t y, std::int32_t widthMm,
                             std::int32_t heightMm, std::int32_t subpixel, const char* make, const char* model,
                             std::int32_t transform);
  static void OutputMode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height,
                         std::int32_t refresh);
  static void OutputDone(void* data, wl_output* output);
  static void OutputScale(void* data, wl_output* output, std::int32_t factor);
  static void OutputName(void* data, wl_output* output, const char* name);
  static void OutputDescription(void* data, wl_output* output, const char* description);
  static void XdgSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                                wl_array* states);
  static void ToplevelClose(void* data, xdg_toplevel* toplevel);
  static void ToplevelConfigureBounds(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height);
  static void ToplevelWmCapabilities(void* data, xdg_toplevel* toplevel, wl_array* capabilities);
  static void FractionalScalePreferredScale(void* data, wp_fractional_scale_v1* scale, std::uint32_t scale120);
  static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
  static const wl_output_listener kOutputListener;
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const wp_fractional_scale_v1_listener kFractionalScaleListener;
  static const wl_callback_listener kFrameListener;

  void MakeSurface();
  // The size in pixels and the scale for the configured size; a fresh figure when the size changed.
  void FitToOutput();
  void Restart(std::int32_t width, std::int32_t height);
  // Runs `steps` steps, drawn into a free buffer (only the last of them), or later when none is free.
  void DrawSteps(std::int64_t steps, Clock::time_point now);
  void DrawUndrawnSteps();
  void Present();
  // What the commit of `slot` changes on the screen: what it changed in its buffer, and what the
  // picture it replaces changed in its own.
  std::vector<TRect> DamageFor(const BufferSlot& slot);
  void RequestFrame();
  BufferSlot* FreeSlot();

  const SaverGlobals& globals_;
  const HackOptions& options_;
  bool& closeRequested_;
  std::uint32_t name_;
  std::uint32_t screen_;
  ProxyOwner<wl_output> output_;
  std::int32_t modeWidth_ = 0;
  std::int32_t modeHeight_ = 0;
  std::int32_t outputScale_ = 1;
  std::uint32_t preferredScale120_ = 0;  // fractional, from the compositor; 0 until it tells one

  ProxyOwner<wl_surface> surface_;
  ProxyOwner<wp_viewport> viewport_;
  ProxyOwner<wp_fractional_scale_v1> fractionalScale_;
  ProxyOwner<xdg_surface> xdgSurface_;
  ProxyOwner<xdg_toplevel> toplevel_;
  ProxyOwner<wl_callback> frame_;
  Clock::time_point frameRequestedAt_{};
  FrameForecast forecast_;
  bool configured_ = false;
  std::int32_t configuredWidth_ = 0;  // in the compositor's logical units; 0: ours to choose
  std::int32_t configuredHeight_ = 0;

  std::unique_ptr<WaveFigure> figure_;
  std::vector<BufferSlot> slots_;
  BufferSlot* shown_ = nullptr;  // the buffer of the last commit
  std::int64_t undrawnSteps_ = 0;  // run while no buffer was free: drawn with the next steps
  DirtyTiles damage_{0, 0};  // for joining a commit's damage into fewer parts
  std::int32_t width_ = 0;  // of the buffers, in pixels
  std::int32_t height_ = 0;
  std::int32_t bufferScale_ = 1;
  StepPacing pacing_;
  FrameRateMeter meter_;
  std::int64_t steps_ = 0;
  std::int64_t pictures_ = 0;
};
