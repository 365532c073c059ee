#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/step_schedule.h"
#include "hack/frame_rate.h"
#include "hack/hack_options.h"
#include "hack/stop_signals.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"
#include "x11/frame_presenter.h"
#include "x11/hack_window.h"

// The frame loop on one window. The steps fall due at the speed table's pace; the loop wakes at most
// once a display frame, runs the steps that fell due since its last wake and shows the last with one
// put. At full speed (no pause) it draws and shows one step after another. Between wakes it serves
// the window's events and the stop signals.
class HackSession {
 public:
  HackSession(Display* display, const HackWindow& target, const HackOptions& options, const StopSignals& stop);

  // Runs until a stop signal, the window's destruction or its close request (status 0) or an
  // unexpected X error (status 1, with a message).
  int Run();

 private:
  using Clock = std::chrono::steady_clock;

  // Serves the events that are queued, Xlib's `readMode` of XEventsQueued saying whether the
  // connection is read first (QueuedAfterFlush, QueuedAfterReading) or not (QueuedAlready); false
  // when the program should end.
  bool ServeEvents(int readMode);
  // Serves events until `wake`, the wake after the one at `woke`, waking at once for a stop signal;
  // false when the program should end.
  bool PauseUntil(Clock::time_point wake, Clock::time_point woke);
  bool ShouldEnd() const;
  // A fresh figure and buffer for a window of this size, its first step due at once.
  void Restart(std::int32_t width, std::int32_t height);
  // Runs `steps` steps and shows the last with one put.
  void RunSteps(std::int64_t steps, Clock::time_point now);
  void ShowFrame();
  void DrawFrameRate();
  void PrintFrameRate(Clock::time_point started) const;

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
  Clock::duration displayFrame_;
  std::optional<StepSchedule> schedule_;  // none at full speed
  std::int64_t mostStepsPerWake_ = 1;
  std::int64_t steps_ = 0;
  std::int64_t shownFrames_ = 0;
  FrameRateMeter meter_;
};
