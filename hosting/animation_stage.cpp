#include "hosting/animation_stage.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "platform/display_refresh.h"
#include "platform/uncaught_error.h"

namespace {

// Each copy is a call of its own, each pixel copied a memory move. What the default figure's last
// two frames painted makes one to two hundred rectangles of tiles, and copying them as they are
// costs less than joining them into a few large ones; scattered points make a thousand and more,
// and past this many the rows of tiles are joined.
constexpr std::size_t kMostCopiesPerFrame = 256;

// The window's messages that concern the stage reach it before the window's own procedure, which
// still handles them after it.
std::optional<WindowSubclass> WatchMessages(HWND window, std::function<void(UINT, WPARAM, LPARAM)> watch) {
  try {
    return std::optional<WindowSubclass>(std::in_place, window,
                                         [watch = std::move(watch)](UINT message, WPARAM wParam, LPARAM lParam) {
                                           watch(message, wParam, lParam);
                                           return std::optional<LRESULT>();
                                         });
  } catch (const std::runtime_error&) {
    return std::nullopt;  // no window (a stage of no area) or one of another process: frames still show
  }
}

bool HasUpdateRegion(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

}  // namespace

AnimationStage::AnimationStage(HWND window, std::int32_t width, std::int32_t height)
    : window_(window),
      width_(width),
      height_(height),
      frame_(std::max(width, 1), std::max(height, 1)),
      windowDC_(GetDCOf(window)),
      refreshInterval_(RefreshIntervalOf(window)),
      pacing_(refreshInterval_, true),
      gate_(ReportUncaughtError, [this] { PresentChanges(); }),
      watch_(WatchMessages(window, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        HandleWindowMessage(message, wParam, lParam);
      })),
      displayPower_(window) {}

void AnimationStage::PaceCopiesTo(const SaverThreadRef& animation) {
  pacing_ = CopyPacing(refreshInterval_, animation.Delay() <= 0);
}

void AnimationStage::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Whatever invalidates part of the window (a window that lay over it, a drop-down over the preview)
  // gets the whole frame shown on the window's next WM_PAINT; the window's own procedure then finds
  // nothing left to paint.
  if (message == WM_PAINT) {
    PresentWhole();
    return;
  }
  // Nobody sees frames on a display that is off: none is drawn until it is back, and then the frame
  // where the figure stopped is shown whole, since the display may have lost what it showed.
  const std::optional<DisplayPower> power = DisplayPowerIn(message, wParam, lParam);
  if (!power) return;
  gate_.Hold(*power == DisplayPower::kOff);
  if (*power == DisplayPower::kOn) PresentWhole();
}

void AnimationStage::ShowChangesOnly(bool on) {
  const std::lock_guard lock(frame_.Canvas());
  frame_.Canvas().TrackDirtyAreas(on);
  changesOnly_ = on;
}

bool AnimationStage::CanPresent() const {
  // A window destroyed while its last frame was pending takes its device context with it; with a
  // class-parent DC that would be the parent's, so draw nothing then.
  return IsWindow(window_) && windowDC_;
}

void AnimationStage::PresentChanges() {
  ++finishedFrames_;
  if (!CanPresent()) return;
  if (changesOnly_ && !pacing_.TakeCopyAt(CopyPacing::Clock::now())) return;
  // WM_PAINT comes only when no posted message waits, and at full speed a frame request nearly always
  // does: a window with an invalid part is shown whole by the frame itself.
  if (wholeNeeded_ || HasUpdateRegion(window_)) {
    PresentWhole();
  } else {
    const std::lock_guard lock(frame_.Canvas());  // the worker's first clear may still be running
    MemoryCanvas& canvas = frame_.Canvas();
    if (frame_.Present(windowDC_.get().dc, canvas.ChangedArea(kMostCopiesPerFrame))) canvas.MarkChangedAreaShown();
  }
  ++presentedFrames_;
}

void AnimationStage::PresentWhole() {
  if (!CanPresent()) return;
  const std::lock_guard lock(frame_.Canvas());
  // Validated first: what is invalidated while the copy runs is shown by a later picture.
  ValidateRect(window_, nullptr);
  wholeNeeded_ = !frame_.Present(windowDC_.get().dc);
  if (!wholeNeeded_) frame_.Canvas().MarkChangedAreaShown();
}
