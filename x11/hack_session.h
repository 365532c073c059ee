#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "core/copy_pacing.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"
#include "x11/frame_presenter.h"
#include "hack/frame_rate.h"
#include "hack/hack_options.h"
#include "x11/hack_window.h"
#include "hack/stop_signals.h"

// The frame loop on one window: draws a frame, shows it (at most at the display's pace, except at
// full speed), pauses as the speed table says, and between frames serves the window's events and the
// stop signals.
class HackSession {
 public:
  HackSession(Display* display, const HackWindow& target, const HackOptions& options, const StopSignals& stop);

  // Runs until a stop signal, the window's destruction or its close request (status 0) or an
  // unexpected X error (status 1, with a message).
  int Run();

 private:
  using Clock = std::chrono::steady_clock;

  // Serves the events that are queued; false when the program should end.
  bool ServeEvents();
  // Serves events until `until`, waking at once for a stop signal; false when the program should end.
  bool PauseUntil(Clock::time_point until);
  bool ShouldEnd() const;
  // A fresh figure and buffer for a window of this size.
  void Restart(std::int32_t width, std::int32_t height);
  // Draws the next step, and shows it when the display can show another picture.
  void DrawFrame();
  void ShowFrame();
  void DrawFrameRate();
  void PrintFrameRate(Clock::time_point started, std::int64_t frames) const;

  Display* display_;
  HackWindow target_;
  const HackOptions& options_;
  const StopSignals& stop_;
  FramePresenter presenter_;
  std::unique_ptr<MemoryCanvas> canvas_;
  std::unique_ptr<WaveFigure> figure_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t pendingWidth_ = 0;
  std::int32_t pendingHeight_ = 0;
  bool ended_ = false;
  bool showWhole_ = false;  // the next frame goes on the window whole (a new buffer's first)
  CopyPacing pacing_;
  std::int64_t shownFrames_ = 0;
  FrameRateMeter meter_;
};
