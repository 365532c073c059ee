#pragma once

#include <wayland-server.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <thread>

// A compositor that is not one, for the client's failures: it listens on a socket of its own in
// `runtimeFolder` and offers wl_shm and a wl_compositor, nothing else (no xdg_wm_base). Made to
// refuse, it also offers an xdg_wm_base that answers its binding with a protocol error (a stand-in
// that has none of the interface's requests: the client sends it none before the error). It serves on
// a thread of its own until it goes.
class FakeCompositor {
 public:
  enum class Behaviour { kOffersNoShell, kProtocolErrorOnBind };

  FakeCompositor(const std::string& runtimeFolder, Behaviour behaviour) {
    // Where libwayland-server makes its socket; set before the server's thread starts.
    setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    wl_log_set_handler_server(IgnoreMessage);             // the client it refused, as it should
    display_ = wl_display_create();
    const char* socket = wl_display_add_socket_auto(display_);
    if (socket == nullptr) return;
    socket_ = socket;
    wl_display_init_shm(display_);
    wl_global_create(display_, &wl_compositor_interface, 4, nullptr, BindQuietly);
    if (behaviour == Behaviour::kProtocolErrorOnBind) {
      wl_global_create(display_, &kRefusingShellInterface, 1, nullptr, BindRefusing);
    }
    server_ = std::thread([this] { wl_display_run(display_); });
  }
  ~FakeCompositor() {
    if (server_.joinable()) {
      wl_display_terminate(display_);
      server_.join();
    }
    wl_display_destroy_clients(display_);
    wl_display_destroy(display_);
  }
  FakeCompositor(const FakeCompositor&) = delete;
  FakeCompositor& operator=(const FakeCompositor&) = delete;

  // The WAYLAND_DISPLAY of its socket; empty when it could not make one.
  const std::string& Socket() const { return socket_; }

 private:
  static void IgnoreMessage(const char*, va_list) {}
  static void BindQuietly(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
    wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
  }
  static void BindRefusing(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
    wl_resource_post_error(wl_resource_create(client, &kRefusingShellInterface, static_cast<int>(version), id), 0,
                           "refused by the test");
  }
  static inline const wl_interface kRefusingShellInterface = {"xdg_wm_base", 1, 0, nullptr, 0, nullptr};

  wl_display* display_ = nullptr;
  std::string socket_;
  std::thread server_;
};
