#include "hosting/animation_stage.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "platform/uncaught_error.h"

namespace {

// Each copy is a call of its own, each pixel copied a memory move. What the default figure's last
// two frames painted makes one to two hundred rectangles of tiles, and copying them as they are
// costs less than joining them into a few large ones; scattered points make a thousand and more,
// and past this many the rows of tiles are joined.
constexpr std::size_t kMostCopiesPerFrame = 256;

std::optional<WindowSubclass> RepaintWatch(HWND window, std::function<void()> repaint) {
  try {
    return std::optional<WindowSubclass>(std::in_place, window, WM_PAINT, std::move(repaint));
  } catch (const std::runtime_error&) {
    return std::nullopt;  // no window (a stage of no area) or one of another process: frames still show
  }
}

}  // namespace

AnimationStage::AnimationStage(HWND window, std::int32_t width, std::int32_t height)
    : window_(window),
      width_(width),
      height_(height),
      frame_(std::max(width, 1), std::max(height, 1)),
      windowDC_(GetDCOf(window)),
      repaint_(RepaintWatch(window, [this] { PresentWhole(); })),
      gate_(ReportUncaughtError, [this] { PresentChanges(); }) {}

void AnimationStage::ShowChangesOnly(bool on) {
  const std::lock_guard lock(frame_.Canvas());
  frame_.Canvas().TrackDirtyAreas(on);
}

void AnimationStage::PresentChanges() {
  // A window destroyed while its last frame was pending takes its device context with it; with a
  // class-parent DC that would be the parent's, so draw nothing then.
  if (!IsWindow(window_) || !windowDC_) return;
  const std::lock_guard lock(frame_.Canvas());  // the worker's first clear may still be running
  frame_.Present(windowDC_.get().dc, frame_.Canvas().TakeChangedArea(kMostCopiesPerFrame));
  ++presentedFrames_;
}

void AnimationStage::PresentWhole() {
  if (!IsWindow(window_) || !windowDC_) return;
  const std::lock_guard lock(frame_.Canvas());
  frame_.Canvas().TakeChangedArea(1);  // the whole frame includes it
  frame_.Present(windowDC_.get().dc);
}
