#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/copy_pacing.h"
#include "core/saver_basics.h"
#include "platform/display_power.h"
#include "platform/dib_canvas.h"
#include "platform/window_dc.h"
#include "platform/window_gate.h"
#include "platform/window_subclass.h"

// Where a window's animation plays: the off-screen frame the engine composes on, the window's device
// context it is presented to, and the gate the engine's worker reaches the main thread through.
//
// After the first clear and after a finished frame, the stage copies to the window only what changed
// since the last picture that reached it (what the frames' clears blackened and what they painted),
// in a few BitBlts from a finished frame, so nothing flickers; a copy that fails is made good by the
// next one. Frames are copied at most at the pace of the window's display, except at full speed
// (no pause between frames), where every frame is. When part of the window is invalid (uncovered,
// resized), the stage shows the whole frame, at the window's WM_PAINT or with the next copy,
// whichever comes first. While the display is off, the stage holds its animations' frames.
//
// Destruction first stops watching the window and the display, then serves the message queue until
// every animation started here has ended (a frame requested meanwhile is still drawn), and only then
// releases the frame and the device context: no animation can outlive the surface it draws on, and no
// message can reach a gate that is gone. Main thread only.
class AnimationStage {
 public:
  // An area of 0 or less in either direction gets a frame of one pixel there, on which the
  // animation's clear and frames draw nothing.
  AnimationStage(HWND window, std::int32_t width, std::int32_t height);
  AnimationStage(const AnimationStage&) = delete;
  AnimationStage& operator=(const AnimationStage&) = delete;

  // Starts an animation of type T over the whole stage (constructed with the gate, the frame, the
  // stage's rectangle and `more`).
  template <class T, class... More>
  SaverThreadRef Start(More&&... more) {
    SaverThreadRef animation = TSaverBasics::Start<T>(gate_, &frame_.Canvas(), Rect(), std::forward<More>(more)...);
    PaceCopiesTo(animation);
    return animation;
  }

  TRect Rect() const { return TRect{0, 0, width_, height_}; }
  int ActiveAnimations() const { return gate_.ActiveRuns(); }
  // How many frames have been finished, the first clear counted as one.
  int FinishedFrames() const { return finishedFrames_; }
  // How many of them were copied to the window (a repaint not counted).
  int PresentedFrames() const { return presentedFrames_; }
  // The frame as last composed; for tests and tools.
  const DibCanvas& Frame() const { return frame_; }
  // Off: every frame is cleared whole and copied whole, each one, at any speed: the stage as it was
  // before it tracked changes and followed the display (for measuring the two side by side). On by
  // default.
  void ShowChangesOnly(bool on);

 private:
  void PaceCopiesTo(const SaverThreadRef& animation);
  void HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool CanPresent() const;
  // After every frame: what changed since the last picture that reached the window, or the whole
  // frame when the window has an invalid part or the last whole copy failed.
  void PresentChanges();
  void PresentWhole();

  HWND window_;
  std::int32_t width_;
  std::int32_t height_;
  int finishedFrames_ = 0;
  int presentedFrames_ = 0;
  bool changesOnly_ = true;
  bool wholeNeeded_ = false;  // a whole copy failed: the window may show anything
  // Declared in this order so that they are destroyed in the reverse one: the window's watch and the
  // display-power registration (which call the gate) before the gate; the gate (which waits for the
  // animations, serving messages) before what presents and the device context and the frame.
  DibCanvas frame_;
  WindowDC windowDC_;
  std::chrono::nanoseconds refreshInterval_;  // of the display the window is on, read once
  CopyPacing pacing_;
  WindowGate gate_;
  std::optional<WindowSubclass> watch_;  // absent when the window could not be subclassed
  DisplayPowerNotifications displayPower_;
};
