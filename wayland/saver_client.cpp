#include "wayland/saver_client.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "hack/frame_report.h"
#include "wayland/compositor_connection.h"

namespace {

// How late a frame callback may come after its display frame and still be read in the same wake.
constexpr auto kFrameLateness = std::chrono::milliseconds(2);

// How long the compositor may take to answer at the start before the program gives up on it.
constexpr auto kAnswerLimit = std::chrono::seconds(10);

// The versions the program is written for; a compositor offering more gives these.
constexpr std::uint32_t kCompositorVersion = 4;  // wl_surface.damage_buffer
constexpr std::uint32_t kOutputVersion = 3;      // wl_output.release
constexpr std::uint32_t kSeatVersion = 5;        // wl_pointer.frame and the axis events

template <class Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
            std::uint32_t wanted) {
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// Milliseconds for poll() until `until`, rounded up so that it never wakes early; -1 for never.
int PollTimeout(std::chrono::steady_clock::time_point until) {
  if (until == std::chrono::steady_clock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Whether `wake` was readable after a poll() that returned `ready`.
bool Readable(const pollfd& wake, int ready) { return ready > 0 && (wake.revents & POLLIN) != 0; }

}  // namespace

const wl_registry_listener SaverClient::kRegistryListener = {SaverClient::RegistryGlobal,
                                                             SaverClient::RegistryGlobalRemove};
const xdg_wm_base_listener SaverClient::kWmBaseListener = {SaverClient::WmBasePing};
const wl_callback_listener SaverClient::kSyncListener = {SaverClient::SyncDone};

SaverClient::SaverClient(wl_display* display, const HackOptions& options, const StopSignals& stop,
                         const CountSignal& count)
    : display_(display),
      options_(options),
      stop_(stop),
      count_(count),
      started_(Clock::now()),
      grace_(started_),
      registry_(wl_display_get_registry(display)) {
  wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
  Roundtrip();  // the globals
  if (!globals_.compositor) throw std::runtime_error("the Wayland compositor offers no wl_compositor");
  if (!globals_.shm) throw std::runtime_error("the Wayland compositor offers no wl_shm (shared-memory buffers)");
  if (!globals_.wmBase) throw std::runtime_error("the Wayland compositor offers no xdg_wm_base (xdg-shell)");
  Roundtrip();  // what the outputs and seats tell when they are bound
}

void SaverClient::AddGlobal(std::uint32_t name, const std::string& interface, std::uint32_t version) {
  wl_registry* registry = registry_.get();
  if (interface == wl_compositor_interface.name) {
    globals_.compositor.reset(Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion));
  } else if (interface == wl_shm_interface.name) {
    globals_.shm.reset(Bind<wl_shm>(registry, name, wl_shm_interface, version, 1));
  } else if (interface == xdg_wm_base_interface.name) {
    globals_.wmBase.reset(Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1));
    xdg_wm_base_add_listener(globals_.wmBase.get(), &kWmBaseListener, this);
  } else if (interface == wp_viewporter_interface.name) {
    globals_.viewporter.reset(Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1));
  } else if (interface == wp_fractional_scale_manager_v1_interface.name) {
    globals_.fractionalScale.reset(Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, 1));
  } else if (interface == wl_seat_interface.name) {
    seats_.push_back(std::make_unique<SeatInput>(Bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion),
                                                 name, grace_));
  } else if (interface == wl_output_interface.name) {
    outputs_.push_back(std::make_unique<OutputSurface>(
        globals_, Bind<wl_output>(registry, name, wl_output_interface, version, kOutputVersion), name, outputsSeen_++,
        options_, closeRequested_));
  }
}

void SaverClient::RemoveGlobal(std::uint32_t name) {
  const auto output = std::find_if(outputs_.begin(), outputs_.end(), [name](const auto& o) { return o->Name() == name; });
  if (output != outputs_.end()) {
    stepsOfGoneOutputs_ += (*output)->Steps();
    picturesOfGoneOutputs_ += (*output)->Pictures();
    outputs_.erase(output);
  }
  std::erase_if(seats_, [name](const auto& seat) { return seat->Name() == name; });
}

int SaverClient::Run() {
  std::string failure;
  while (!ShouldEnd()) {
    const Clock::time_point now = Clock::now();
    Clock::time_point wakeAt = Clock::time_point::max();
    for (const auto& output : outputs_) wakeAt = std::min(wakeAt, output->Run(now));
    if (!Wait(wakeAt)) {
      failure = ConnectionFailure(display_);
      break;
    }
    if (std::exchange(countAsked_, false) && count_.Take()) PrintCounts();
  }
  if (options_.printFrameRate) PrintCounts();
  if (!failure.empty()) {
    std::cerr << "tidewisp: " << failure << "\n";
    return 1;
  }
  return 0;
}

bool SaverClient::ShouldEnd() const { return grace_.Ends() || closeRequested_ || stop_.Arrived(); }

// After a commit the compositor releases the buffer it showed before at once, and the frame callback
// comes a display frame later. Reading the connection only when the callback is due takes both, and
// any input between them, in one wake instead of two. A callback already overdue (a surface the
// compositor does not show) may come at any time: it is read with the next one that is due.
SaverClient::Clock::time_point SaverClient::ReadAgainAt() const {
  const Clock::time_point now = Clock::now();
  Clock::time_point next = Clock::time_point::max();
  for (const auto& output : outputs_) {
    const Clock::time_point expected = output->FrameExpectedAt();
    if (expected == Clock::time_point::min()) return expected;
    if (expected != Clock::time_point::max() && expected + kFrameLateness > now) {
      next = std::min(next, expected + kFrameLateness);
    }
  }
  return next == Clock::time_point::max() ? Clock::time_point::min() : next;
}

bool SaverClient::Wait(Clock::time_point wakeAt) {
  const Clock::time_point readAt = ReadAgainAt();
  if (readAt <= Clock::now()) return WaitAndDispatch(wakeAt, true);
  return WaitAndDispatch(std::min(wakeAt, readAt), false);
}

bool SaverClient::WaitAndDispatch(Clock::time_point until, bool watchConnection) {
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  const bool sent = wl_display_flush(display_) >= 0;
  if (!sent && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    return false;
  }
  // A full socket is watched until it takes the rest.
  const bool watched = watchConnection || !sent;
  pollfd wake[] = {{stop_.WakeDescriptor(), POLLIN, 0},
                   {count_.WakeDescriptor(), POLLIN, 0},
                   {wl_display_get_fd(display_), static_cast<short>(POLLIN | (sent ? 0 : POLLOUT)), 0}};
  countAsked_ |= Readable(wake[1], poll(wake, watched ? 3 : 2, PollTimeout(until)));
  // Does not wait: takes what the compositor sent, if anything (and fails on a connection it closed).
  if (wl_display_read_events(display_) < 0) return false;
  return wl_display_dispatch_pending(display_) >= 0;
}

void SaverClient::Roundtrip() {
  bool answered = false;
  const ProxyOwner<wl_callback> sync(wl_display_sync(display_));
  wl_callback_add_listener(sync.get(), &kSyncListener, &answered);
  const Clock::time_point until = Clock::now() + kAnswerLimit;
  while (!answered && !stop_.Arrived()) {
    if (Clock::now() >= until) throw std::runtime_error("the Wayland compositor did not answer within 10 s");
    if (!WaitAndDispatch(until, true)) throw std::runtime_error(ConnectionFailure(display_));
  }
}

void SaverClient::PrintCounts() const {
  std::int64_t steps = stepsOfGoneOutputs_;
  std::int64_t pictures = picturesOfGoneOutputs_;
  for (const auto& output : outputs_) {
    steps += output->Steps();
    pictures += output->Pictures();
  }
  PrintFrameReport(started_, steps, "wl_shm, " + std::to_string(outputs_.size()) + " outputs", pictures);
}

void SaverClient::RegistryGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                                 std::uint32_t version) {
  static_cast<SaverClient*>(data)->AddGlobal(name, interface, version);
}

void SaverClient::RegistryGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  static_cast<SaverClient*>(data)->RemoveGlobal(name);
}

void SaverClient::WmBasePing(void*, xdg_wm_base* wmBase, std::uint32_t serial) { xdg_wm_base_pong(wmBase, serial); }

void SaverClient::SyncDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }
