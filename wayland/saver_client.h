#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hack/count_signal.h"
#include "hack/hack_options.h"
#include "hack/stop_signals.h"
#include "wayland/input_grace.h"
#include "wayland/output_surface.h"
#include "wayland/proxy.h"
#include "wayland/saver_globals.h"
#include "wayland/seat_input.h"

// The Wayland client: the compositor's globals, a surface and a figure for every output while it
// is there, input from every seat, and the one poll loop that serves them, the stop signals and the
// count signal.
class SaverClient {
 public:
  using Clock = std::chrono::steady_clock;

  // Asks the compositor for its globals over `display`. Throws std::runtime_error naming what is
  // missing (xdg_wm_base, wl_shm, ...) or why the connection failed.
  SaverClient(wl_display* display, const HackOptions& options, const StopSignals& stop, const CountSignal& count);
  SaverClient(const SaverClient&) = delete;
  SaverClient& operator=(const SaverClient&) = delete;

  // Runs until input, a stop signal or a close request (status 0) or the connection's failure
  // (status 1, with a message).
  int Run();

 private:
  static void RegistryGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                             std::uint32_t version);
  static void RegistryGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void WmBasePing(void* data, xdg_wm_base* wmBase, std::uint32_t serial);
  static void SyncDone(void* data, wl_callback* callback, std::uint32_t time);
  static const wl_registry_listener kRegistryListener;
  static const xdg_wm_base_listener kWmBaseListener;
  static const wl_callback_listener kSyncListener;

  void AddGlobal(std::uint32_t name, const std::string& interface, std::uint32_t version);
  void RemoveGlobal(std::uint32_t name);
  // Waits until the compositor has answered every request so far; throws as the constructor does.
  void Roundtrip();
  // When the connection is next worth reading while frame callbacks are awaited; min() for now.
  Clock::time_point ReadAgainAt() const;
  // One wait of the drawing loop, until `wakeAt` at the latest: while frame callbacks are awaited
  // it sleeps until they are due without watching the connection, then reads what came (one wait a
  // display frame, not two). False when the connection failed.
  bool Wait(Clock::time_point wakeAt);
  // Sends what is queued, waits until `until` (a signal ends the wait, and so do events when
  // `watchConnection`), then reads and dispatches the events that came. False when the connection
  // failed.
  bool WaitAndDispatch(Clock::time_point until, bool watchConnection);
  bool ShouldEnd() const;
  void PrintCounts() const;

  wl_display* display_;
  const HackOptions& options_;
  const StopSignals& stop_;
  const CountSignal& count_;
  Clock::time_point started_;
  InputGrace grace_;
  bool closeRequested_ = false;
  bool countAsked_ = false;  // the count signal's descriptor was readable: read it only then
  // The outputs' and seats' objects, declared after the globals they are made from, go before them.
  SaverGlobals globals_;
  ProxyOwner<wl_registry> registry_;
  std::vector<std::unique_ptr<SeatInput>> seats_;
  std::vector<std::unique_ptr<OutputSurface>> outputs_;
  std::uint32_t outputsSeen_ = 0;
  std::int64_t stepsOfGoneOutputs_ = 0;
  std::int64_t picturesOfGoneOutputs_ = 0;
};
