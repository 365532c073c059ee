#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "core/saver_basics.h"
#include "platform/dib_canvas.h"
#include "platform/window_dc.h"
#include "platform/window_gate.h"
#include "platform/window_subclass.h"

// Where a window's animation plays: the off-screen frame the engine composes on, the window's device
// context it is presented to, and the gate the engine's worker reaches the main thread through.
//
// After the first clear and after every frame, the stage copies to the window only what changed
// since the picture it showed before (what the frame's clear blackened and what the frame painted),
// in a few BitBlts from a finished frame, so nothing flickers. When the window is painted from
// outside (uncovered, resized: WM_PAINT), the stage shows the whole frame.
//
// Destruction first serves the message queue until every animation started here has ended (a frame
// requested meanwhile is still drawn), and only then releases the frame and the device context: no
// animation can outlive the surface it draws on. Main thread only.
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
    return TSaverBasics::Start<T>(gate_, &frame_.Canvas(), Rect(), std::forward<More>(more)...);
  }

  TRect Rect() const { return TRect{0, 0, width_, height_}; }
  int ActiveAnimations() const { return gate_.ActiveRuns(); }
  // How many pictures have been shown (after the first clear and after every frame).
  int PresentedFrames() const { return presentedFrames_; }
  // The frame as last composed; for tests and tools.
  const DibCanvas& Frame() const { return frame_; }
  // Off: every picture is the whole frame, cleared and copied whole (for measuring the two side by
  // side). On by default.
  void ShowChangesOnly(bool on);

 private:
  void PresentChanges();
  void PresentWhole();

  HWND window_;
  std::int32_t width_;
  std::int32_t height_;
  int presentedFrames_ = 0;
  // Declared in this order so that they are destroyed in the reverse one: the gate (which waits for
  // the animations, serving messages) before what presents and the device context and the frame.
  DibCanvas frame_;
  WindowDC windowDC_;
  std::optional<WindowSubclass> repaint_;  // absent when the window could not be subclassed
  WindowGate gate_;
};
