#include "x11/hack_session.h"

#include <poll.h>
#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "core/settings_rule.h"
#include "wave/fixed_start.h"
#include "wave/frame_delay.h"
#include "x11/display_refresh.h"
#include "x11/x_errors.h"

namespace {

// Each part of a frame is a request of its own to the X server; past this many, the engine joins the
// cheapest neighbours.
constexpr std::size_t kMostPutsPerFrame = 64;

FramePresenter::Transport WantedTransport(const HackOptions& options) {
  return options.plainPutImage ? FramePresenter::Transport::kPutImage : FramePresenter::Transport::kSharedMemory;
}

std::chrono::milliseconds PauseBetweenFrames(const HackOptions& options) {
  return std::chrono::milliseconds(FrameDelay(SettingsReading{options.settings, true}));
}

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6; }

}  // namespace

HackSession::HackSession(Display* display, const HackWindow& target, const HackOptions& options,
                         const StopSignals& stop)
    : display_(display),
      target_(target),
      options_(options),
      stop_(stop),
      presenter_(display, target.window, WantedTransport(options)),
      pacing_(RefreshIntervalOf(display, target.window), PauseBetweenFrames(options).count() <= 0) {
  XSelectInput(display_, target_.window, StructureNotifyMask | ExposureMask);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, target_.window, &attributes);
  pendingWidth_ = attributes.width;
  pendingHeight_ = attributes.height;
}

int HackSession::Run() {
  const std::chrono::milliseconds pause = PauseBetweenFrames(options_);
  const Clock::time_point started = Clock::now();
  std::int64_t frames = 0;
  while (ServeEvents() && !ShouldEnd()) {
    if (pendingWidth_ != width_ || pendingHeight_ != height_) Restart(pendingWidth_, pendingHeight_);
    DrawFrame();
    ++frames;
    if (!PauseUntil(Clock::now() + pause)) break;
  }
  if (options_.printFrameRate) PrintFrameRate(started, frames);
  if (!OtherXError().empty()) {
    std::cerr << "tidewisp: X error: " << OtherXError() << "\n";
    return 1;
  }
  return 0;
}

bool HackSession::ShouldEnd() const {
  return ended_ || stop_.Arrived() || DrawingWindowGone() || !OtherXError().empty();
}

bool HackSession::ServeEvents() {
  while (!ShouldEnd() && XPending(display_) > 0) {
    XEvent event{};
    XNextEvent(display_, &event);
    if (event.xany.window != target_.window) continue;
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

bool HackSession::PauseUntil(Clock::time_point until) {
  while (ServeEvents()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return true;
    pollfd wake[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_.WakeDescriptor(), POLLIN, 0}};
    poll(wake, 2, static_cast<int>(left));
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
}

void HackSession::DrawFrame() {
  figure_->DrawStep(*canvas_, canvas_->Width(), canvas_->Height());
  // Every step is drawn; a display shows only so many pictures a second, and what the frames it
  // cannot show changed goes with the next put.
  const Clock::time_point now = Clock::now();
  if (options_.showFrameRate) meter_.CountFrame(now);
  if (pacing_.TakeCopyAt(now) || showWhole_) ShowFrame();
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

void HackSession::PrintFrameRate(Clock::time_point started, std::int64_t frames) const {
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double processor = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  const bool shared = presenter_.Used() == FramePresenter::Transport::kSharedMemory;
  std::printf("frames %lld in %.2f s: %.1f per second; processor %.2f s: %.3f s per second; %s; shown %lld\n",
              static_cast<long long>(frames), seconds, static_cast<double>(frames) / seconds, processor,
              processor / seconds, shared ? "shared memory" : "XPutImage", static_cast<long long>(shownFrames_));
  std::fflush(stdout);
}
