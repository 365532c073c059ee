#include "hosting/animation_stage.h"

#include <algorithm>
#include <mutex>

#include "platform/uncaught_error.h"

AnimationStage::AnimationStage(HWND window, std::int32_t width, std::int32_t height)
    : window_(window),
      width_(width),
      height_(height),
      frame_(std::max(width, 1), std::max(height, 1)),
      windowDC_(GetDCOf(window)),
      gate_(ReportUncaughtError, [this] { Present(); }) {}

void AnimationStage::Present() {
  // A window destroyed while its last frame was pending takes its device context with it; with a
  // class-parent DC that would be the parent's, so draw nothing then.
  if (!IsWindow(window_) || !windowDC_) return;
  const std::lock_guard lock(frame_.Canvas());  // the worker's first clear may still be running
  frame_.Present(windowDC_.get().dc);
  ++presentedFrames_;
}
