#include "x11/hack_session.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "hack/frame_report.h"
#include "wave/fixed_start.h"
#include "x11/display_refresh.h"
#include "x11/x_errors.h"

namespace {

// Each part of a frame is a request of its own to the X server; past this many, the engine joins the
// cheapest neighbours. In Xvfb a request costs about as much as copying two 16 x 16 tiles, and
// joining the default figure's 80 to 90 rectangles into fewer soon multiplies the area copied.
constexpr std::size_t kMostPutsPerFrame = 256;

FramePresenter::Transport WantedTransport(const HackOptions& options) {
  return options.plainPutImage ? FramePresenter::Transport::kPutImage : FramePresenter::Transport::kSharedMemory;
}

timespec TimespecOf(std::chrono::nanoseconds duration) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(duration);
  return {static_cast<std::time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
}

}  // namespace

HackSession::HackSession(Display* display, const HackWindow& target, const HackOptions& options,
                         const StopSignals& stop)
    : display_(display),
      target_(target),
      options_(options),
      stop_(stop),
      presenter_(display, target.window, WantedTransport(options)),
      displayFrame_(RefreshIntervalOf(display, target.window)) {
  const std::chrono::milliseconds pause = PauseBetweenSteps(options);
  if (pause.count() > 0) {
    schedule_.emplace(pause, Clock::now());
    mostStepsPerWake_ = StepSchedule::MostStepsPerWake(pause);
  }
  XSelectInput(display_, target_.window, StructureNotifyMask | ExposureMask);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, target_.window, &attributes);
  pendingWidth_ = attributes.width;
  pendingHeight_ = attributes.height;
}

int HackSession::Run() {
  const Clock::time_point started = Clock::now();
  bool running = ServeEvents(QueuedAfterFlush);
  while (running) {
    if (pendingWidth_ != width_ || pendingHeight_ != height_) Restart(pendingWidth_, pendingHeight_);
    const Clock::time_point now = Clock::now();
    const std::int64_t due = schedule_ ? schedule_->TakeDueAt(now, mostStepsPerWake_) : 1;
    if (due > 0) RunSteps(due, now);
    running = schedule_ ? PauseUntil(schedule_->NextWakeAfter(now, displayFrame_), now) : ServeEvents(QueuedAfterFlush);
  }
  if (options_.printFrameRate) PrintFrameRate(started);
  if (!OtherXError().empty()) {
    std::cerr << "tidewisp: X error: " << OtherXError() << "\n";
    return 1;
  }
  return 0;
}

bool HackSession::ShouldEnd() const {
  return ended_ || stop_.Arrived() || DrawingWindowGone() || !OtherXError().empty();
}

bool HackSession::ServeEvents(int readMode) {
  while (!ShouldEnd() && XEventsQueued(display_, readMode) > 0) {
    XEvent event{};
    XNextEvent(display_, &event);
    if (presenter_.TakeCompletion(event) || event.xany.window != target_.window) continue;
    switch (event.type) {
      case ConfigureNotify:
        pendingWidth_ = event.xconfigure.width;
        pendingHeight_ = event.xconfigure.height;
        break;
      case DestroyNotify:
        ended_ = true;
        break;
      case ClientMessage:
        ended_ = target_.own && static_cast<Atom>(event.xclient.data.l[0]) == target_.deleteWindow;
        break;
      case Expose:
        if (event.xexpose.count == 0 && canvas_ != nullptr) presenter_.Present();
        break;
      default:
        break;
    }
  }
  return !ShouldEnd();
}

bool HackSession::PauseUntil(Clock::time_point wake, Clock::time_point woke) {
  // The server's word that it has read the last put comes well within a frame. Left unwatched for
  // two frames, the connection does not wake the program for it when the next wake is near (speeds
  // 3 and 4): that wake reads it with whatever else came. The window's events wait two frames at most.
  const Clock::time_point watchFrom = woke + 2 * displayFrame_;
  // What Xlib read while it sent the last requests waits in its queue, where a poll does not see it.
  while (ServeEvents(QueuedAlready)) {
    const Clock::time_point now = Clock::now();
    if (now >= wake) return true;
    const bool watchServer = !presenter_.Busy() || now >= watchFrom;
    const timespec left = TimespecOf(std::min(wake, watchServer ? wake : watchFrom) - now);
    pollfd wakers[2] = {{stop_.WakeDescriptor(), POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
    ppoll(wakers, watchServer ? 2 : 1, &left, nullptr);
    if (!ServeEvents(QueuedAfterReading)) return false;
  }
  return false;
}

void HackSession::Restart(std::int32_t width, std::int32_t height) {
  canvas_.reset();
  presenter_.Resize(width, height);
  const PixelSurface pixels = presenter_.Pixels();
  canvas_ = std::make_unique<MemoryCanvas>(pixels.pixels, pixels.width, pixels.height, pixels.stride);
  figure_ = std::make_unique<WaveFigure>(options_.settings);
  StartFigure(*figure_, options_.start);
  width_ = width;
  height_ = height;
  showWhole_ = true;  // the window still shows what was there before
  if (schedule_) schedule_->RestartAt(Clock::now());
}

void HackSession::RunSteps(std::int64_t steps, Clock::time_point now) {
  presenter_.WaitUntilFree();  // the server may still be reading the last picture
  // Only the last step's frame reaches the window; the ones before it would be cleared unseen.
  figure_->DrawLastOf(steps, *canvas_, canvas_->Width(), canvas_->Height());
  if (options_.showFrameRate) {
    for (std::int64_t i = 0; i < steps; ++i) meter_.CountFrame(now);
  }
  steps_ += steps;
  ShowFrame();
}

void HackSession::ShowFrame() {
  ++shownFrames_;
  if (showWhole_) {
    canvas_->TakeChangedArea(1);  // the whole frame includes it
    presenter_.Present();
    showWhole_ = false;
  } else {
    presenter_.Present(canvas_->TakeChangedArea(kMostPutsPerFrame));
  }
  if (options_.showFrameRate) DrawFrameRate();
}

void HackSession::DrawFrameRate() {
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.1f fps", meter_.PerSecond());
  const int screen = DefaultScreen(display_);
  GC gc = DefaultGC(display_, screen);
  XSetForeground(display_, gc, BlackPixel(display_, screen));
  XFillRectangle(display_, target_.window, gc, 0, 0, 96, 20);
  XSetForeground(display_, gc, WhitePixel(display_, screen));
  XDrawString(display_, target_.window, gc, 6, 14, text, length);
}

void HackSession::PrintFrameRate(Clock::time_point started) const {
  const bool shared = presenter_.Used() == FramePresenter::Transport::kSharedMemory;
  PrintFrameReport(started, steps_, shared ? "shared memory" : "XPutImage", shownFrames_);
}
