#include "wayland/output_surface.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "core/program_random.h"
#include "wave/fixed_start.h"
#include "wayland/frame_rate_overlay.h"

namespace {

// The changed area as the canvas keeps it, run by run: the damage joins them once.
constexpr std::size_t kAllParts = std::numeric_limits<std::size_t>::max();
// The damage in a few coarse parts. Each part costs the compositor a pass of its own, which a
// software compositor feels more than the area (at 1920x1080 in a headless sway, a hundred runs of
// 16-pixel tiles took it twice the processor time of 16 parts of 64-pixel tiles), and marking and
// joining fine tiles costs this program more than coarse ones: the buffers' canvases keep their
// changes in the damage's tiles.
constexpr std::size_t kMostDamageParts = 16;
constexpr std::int32_t kDamageTileSize = 64;
// The -fps text's cells, in the compositor's logical pixels.
constexpr std::int32_t kFrameRateCell = 2;
// The fractional scale protocol's denominator.
constexpr std::int64_t kScaleDenominator = 120;

// A length in the compositor's logical units at a fractional scale, in pixels (rounded half away
// from zero, as the protocol asks).
std::int32_t ScaledLength(std::int32_t length, std::uint32_t scale120) {
  return static_cast<std::int32_t>((std::int64_t{length} * scale120 + kScaleDenominator / 2) / kScaleDenominator);
}

void Mark(DirtyTiles& tiles, const TRect& part) { tiles.Mark(part.Left, part.Top, part.Right, part.Bottom); }

// When the display frame of a callback was, from the milliseconds the callback tells. Compositors
// tell the monotonic clock's, as ours reads it; a time that does not fit that (over a second ago, or
// ahead) stands for now.
StepPacing::Clock::time_point FrameTime(std::uint32_t milliseconds, StepPacing::Clock::time_point now) {
  const auto nowMilliseconds =
      static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
  const std::uint32_t ago = nowMilliseconds - milliseconds;  // modulo 2^32, as the callback's clock wraps
  return ago < 1000 ? now - std::chrono::milliseconds(ago) : now;
}

}  // namespace

const wl_output_listener OutputSurface::kOutputListener = {
    OutputSurface::OutputGeometry, OutputSurface::OutputMode,        OutputSurface::OutputDone,
    OutputSurface::OutputScale,    OutputSurface::OutputName,        OutputSurface::OutputDescription};
const xdg_surface_listener OutputSurface::kXdgSurfaceListener = {OutputSurface::XdgSurfaceConfigure};
const xdg_toplevel_listener OutputSurface::kToplevelListener = {
    OutputSurface::ToplevelConfigure, OutputSurface::ToplevelClose, OutputSurface::ToplevelConfigureBounds,
    OutputSurface::ToplevelWmCapabilities};
const wp_fractional_scale_v1_listener OutputSurface::kFractionalScaleListener = {
    OutputSurface::FractionalScalePreferredScale};
const wl_callback_listener OutputSurface::kFrameListener = {OutputSurface::FrameDone};

OutputSurface::OutputSurface(const SaverGlobals& globals, wl_output* output, std::uint32_t name, std::uint32_t screen,
                             const HackOptions& options, bool& closeRequested)
    : globals_(globals),
      options_(options),
      closeRequested_(closeRequested),
      name_(name),
      screen_(screen),
      output_(output),
      pacing_(PauseBetweenSteps(options), Clock::now()) {
  wl_output_add_listener(output_.get(), &kOutputListener, this);
  // Before version 2 an output tells neither its scale nor when it has told everything.
  if (wl_output_get_version(output_.get()) < WL_OUTPUT_DONE_SINCE_VERSION) MakeSurface();
}

// The role objects go before the surface, the surface before its buffers.
OutputSurface::~OutputSurface() {
  frame_.reset();
  toplevel_.reset();
  xdgSurface_.reset();
  fractionalScale_.reset();
  viewport_.reset();
  surface_.reset();
  slots_.clear();
}

void OutputSurface::MakeSurface() {
  surface_.reset(wl_compositor_create_surface(globals_.compositor.get()));
  if (globals_.DrawsFractionalScales()) {
    viewport_.reset(wp_viewporter_get_viewport(globals_.viewporter.get(), surface_.get()));
    fractionalScale_.reset(
        wp_fractional_scale_manager_v1_get_fractional_scale(globals_.fractionalScale.get(), surface_.get()));
    wp_fractional_scale_v1_add_listener(fractionalScale_.get(), &kFractionalScaleListener, this);
  }
  xdgSurface_.reset(xdg_wm_base_get_xdg_surface(globals_.wmBase.get(), surface_.get()));
  xdg_surface_add_listener(xdgSurface_.get(), &kXdgSurfaceListener, this);
  toplevel_.reset(xdg_surface_get_toplevel(xdgSurface_.get()));
  xdg_toplevel_add_listener(toplevel_.get(), &kToplevelListener, this);
  xdg_toplevel_set_title(toplevel_.get(), "Tidewisp");
  xdg_toplevel_set_app_id(toplevel_.get(), "tidewisp");
  xdg_toplevel_set_fullscreen(toplevel_.get(), output_.get());
  wl_surface_commit(surface_.get());  // no buffer yet: asks for the first configure
}

void OutputSurface::FitToOutput() {
  if (!configured_) return;
  const std::int32_t scale = std::max(outputScale_, 1);
  const std::int32_t logicalWidth = std::max(configuredWidth_ > 0 ? configuredWidth_ : modeWidth_ / scale, 1);
  const std::int32_t logicalHeight = std::max(configuredHeight_ > 0 ? configuredHeight_ : modeHeight_ / scale, 1);
  std::int32_t width = logicalWidth * scale;
  std::int32_t height = logicalHeight * scale;
  bufferScale_ = scale;
  if (viewport_ && preferredScale120_ > 0) {
    width = std::max(ScaledLength(logicalWidth, preferredScale120_), 1);
    height = std::max(ScaledLength(logicalHeight, preferredScale120_), 1);
    bufferScale_ = 1;
    wp_viewport_set_destination(viewport_.get(), logicalWidth, logicalHeight);
  }
  if (wl_surface_get_version(surface_.get()) >= WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
    wl_surface_set_buffer_scale(surface_.get(), bufferScale_);
  }
  if (!figure_ || width != width_ || height != height_) Restart(width, height);
}

void OutputSurface::Restart(std::int32_t width, std::int32_t height) {
  figure_ = std::make_unique<WaveFigure>(options_.settings);
  FixedStart start = options_.start;
  if (!start.seed) start.seed = ScreenSeed(MillisecondsSinceMidnightUtc(), screen_);
  StartFigure(*figure_, start);
  width_ = width;
  height_ = height;
  damage_ = DirtyTiles(width, height, kDamageTileSize);
  shown_ = nullptr;
  undrawnSteps_ = 0;
  slots_.clear();
  for (int slot = 0; slot < 2; ++slot) {
    auto buffer = std::make_unique<ShmBuffer>(globals_.shm.get(), width, height);
    const PixelSurface pixels = buffer->Pixels();
    // A canvas over pixels it did not draw counts them all as changed: a buffer's first picture is whole.
    auto canvas =
        std::make_unique<MemoryCanvas>(pixels.pixels, pixels.width, pixels.height, pixels.stride, kDamageTileSize);
    slots_.push_back({std::move(buffer), std::move(canvas), {}});
  }
  frame_.reset();
  pacing_.Restart(Clock::now());
}

OutputSurface::Clock::time_point OutputSurface::Run(Clock::time_point now) {
  if (!figure_) return Clock::time_point::max();
  const StepPacing::Plan plan = pacing_.At(now, FreeSlot() != nullptr);
  DrawSteps(plan.steps, now);
  switch (plan.commit) {
    case StepPacing::Commit::kPicture:
      Present();
      break;
    case StepPacing::Commit::kFrameRequestOnly:
      RequestFrame();
      wl_surface_commit(surface_.get());
      break;
    case StepPacing::Commit::kNone:
      break;
  }
  return plan.wakeAt;
}

OutputSurface::Clock::time_point OutputSurface::FrameExpectedAt() const {
  if (!frame_) return Clock::time_point::max();
  return forecast_.NextAfter(frameRequestedAt_).value_or(Clock::time_point::min());
}

void OutputSurface::DrawSteps(std::int64_t steps, Clock::time_point now) {
  if (options_.showFrameRate) {
    for (std::int64_t step = 0; step < steps; ++step) meter_.CountFrame(now);
  }
  steps_ += steps;
  undrawnSteps_ += steps;
  DrawUndrawnSteps();
}

void OutputSurface::DrawUndrawnSteps() {
  BufferSlot* const free = FreeSlot();
  if (undrawnSteps_ <= 0 || free == nullptr) return;
  figure_->DrawLastOf(undrawnSteps_, *free->canvas, width_, height_);
  undrawnSteps_ = 0;
}

// The compositor hears what changed since the last commit, in a few rectangles: what this buffer's
// canvas changed since it was last shown, and what the picture on the screen changed in its own
// buffer (the figure there goes as well).
void OutputSurface::Present() {
  BufferSlot* const free = FreeSlot();
  if (free == nullptr) return;  // the pacing asks for a picture only when a buffer is free
  BufferSlot& slot = *free;
  DrawUndrawnSteps();
  slot.lastChange = slot.canvas->TakeChangedArea(kAllParts);
  if (options_.showFrameRate) {
    slot.lastChange.push_back(DrawFrameRate(slot.buffer->Pixels(), meter_.PerSecond(), kFrameRateCell * bufferScale_));
  }
  const std::vector<TRect> damage = DamageFor(slot);
  shown_ = &slot;
  slot.buffer->AttachTo(surface_.get());
  if (globals_.DamagesInBufferPixels()) {
    for (const TRect& part : damage) {
      wl_surface_damage_buffer(surface_.get(), part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top);
    }
  } else {
    wl_surface_damage(surface_.get(), 0, 0, INT32_MAX, INT32_MAX);
  }
  RequestFrame();
  wl_surface_commit(surface_.get());
  ++pictures_;
}

std::vector<TRect> OutputSurface::DamageFor(const BufferSlot& slot) {
  damage_.Reset();
  for (const TRect& part : slot.lastChange) Mark(damage_, part);
  if (shown_ != nullptr && shown_ != &slot) {
    for (const TRect& part : shown_->lastChange) Mark(damage_, part);
  }
  return damage_.Rectangles(kMostDamageParts);
}

void OutputSurface::RequestFrame() {
  frameRequestedAt_ = Clock::now();
  frame_.reset(wl_surface_frame(surface_.get()));
  wl_callback_add_listener(frame_.get(), &kFrameListener, this);
}

// The buffer on the screen comes last: steps drawn meanwhile go to the other one, the one the next
// commit shows, also when the compositor has released both.
OutputSurface::BufferSlot* OutputSurface::FreeSlot() {
  BufferSlot* found = nullptr;
  for (BufferSlot& slot : slots_) {
    if (slot.buffer->Busy()) continue;
    if (&slot != shown_) return &slot;
    found = &slot;
  }
  return found;
}

void OutputSurface::OutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t, const char*, const char*, std::int32_t) {}

void OutputSurface::OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                               std::int32_t refresh) {
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* self = static_cast<OutputSurface*>(data);
  self->modeWidth_ = width;
  self->modeHeight_ = height;
  self->forecast_.RefreshAt(refresh);
}

void OutputSurface::OutputDone(void* data, wl_output*) {
  auto* self = static_cast<OutputSurface*>(data);
  if (self->surface_) {
    self->FitToOutput();
  } else {
    self->MakeSurface();
  }
}

void OutputSurface::OutputScale(void* data, wl_output*, std::int32_t factor) {
  static_cast<OutputSurface*>(data)->outputScale_ = factor;
}

void OutputSurface::OutputName(void*, wl_output*, const char*) {}

void OutputSurface::OutputDescription(void*, wl_output*, const char*) {}

void OutputSurface::XdgSurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<OutputSurface*>(data);
  xdg_surface_ack_configure(surface, serial);
  self->configured_ = true;
  self->FitToOutput();
}

void OutputSurface::ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
  auto* self = static_cast<OutputSurface*>(data);
  self->configuredWidth_ = width;
  self->configuredHeight_ = height;
}

void OutputSurface::ToplevelClose(void* data, xdg_toplevel*) { static_cast<OutputSurface*>(data)->closeRequested_ = true; }

void OutputSurface::ToplevelConfigureBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}

void OutputSurface::ToplevelWmCapabilities(void*, xdg_toplevel*, wl_array*) {}

void OutputSurface::FractionalScalePreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
  auto* self = static_cast<OutputSurface*>(data);
  self->preferredScale120_ = scale120;
  self->FitToOutput();
}

void OutputSurface::FrameDone(void* data, wl_callback*, std::uint32_t time) {
  auto* self = static_cast<OutputSurface*>(data);
  self->frame_.reset();
  self->forecast_.CallbackAt(FrameTime(time, Clock::now()));
  self->pacing_.FrameDone();
}
