#pragma once

#include <wayland-server.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Just enough of a compositor to watch what the client does with outputs that come and go, which
// headless sway cannot show (its backend cannot disable an output): wl_compositor, wl_shm,
// xdg_wm_base (from Debian's xdg-shell description) and outputs that the test adds and removes. Every
// toplevel is configured at once at its output's size; every commit has its frame callbacks answered
// and the buffer shown before it released. It runs on the test's thread: Serve() answers the client.
class MiniCompositor {
 public:
  struct Toplevel {
    wl_resource* toplevel = nullptr;
    wl_resource* xdgSurface = nullptr;
    wl_resource* surface = nullptr;
    wl_resource* output = nullptr;  // where it asked to be full screen
    std::int64_t commits = 0;
  };

  // Listens on a socket of its own in `runtimeFolder`.
  explicit MiniCompositor(const std::string& runtimeFolder);
  ~MiniCompositor();
  MiniCompositor(const MiniCompositor&) = delete;
  MiniCompositor& operator=(const MiniCompositor&) = delete;

  const std::string& Socket() const { return socket_; }

  // A new output of this size; returns its number.
  int AddOutput(std::int32_t width, std::int32_t height);
  // Takes the output's global away, as a compositor does when a monitor goes.
  void RemoveOutput(int number);

  // Serves the client until `done` holds or `limit` passes; whether it held.
  bool ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  // The toplevels that live now, and how many of them are full screen on output `number`.
  const std::vector<Toplevel>& Toplevels() const { return toplevels_; }
  int ToplevelsOn(int number) const;

  // What the protocol handlers need (public for them, not for the tests).
  struct Output {
    MiniCompositor* compositor = nullptr;
    wl_global* global = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<wl_resource*> resources;  // the client's, while it keeps them
  };
  std::deque<Output> outputs_;  // stays where it is: the globals point at their entries
  std::vector<Toplevel> toplevels_;
  std::uint32_t serial_ = 1;

 private:
  wl_display* display_ = nullptr;
  std::string socket_;
};
