#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

// One owner per protocol object on our side: it sends the object's destructor request when it goes,
// as the Windows handles' owners close theirs. This names that request for each kind of object: its
// destroy request, or its release request where the bound version has one (so that the compositor
// frees its side too). The generated requests are static functions, so the owners name them here.
struct ProxyDeleter {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
  void operator()(wl_registry* registry) const { wl_registry_destroy(registry); }
  void operator()(wl_callback* callback) const { wl_callback_destroy(callback); }
  void operator()(wl_compositor* compositor) const { wl_compositor_destroy(compositor); }
  void operator()(wl_shm* shm) const { wl_shm_destroy(shm); }
  void operator()(wl_buffer* buffer) const { wl_buffer_destroy(buffer); }
  void operator()(wl_surface* surface) const { wl_surface_destroy(surface); }
  void operator()(xdg_wm_base* wmBase) const { xdg_wm_base_destroy(wmBase); }
  void operator()(xdg_surface* surface) const { xdg_surface_destroy(surface); }
  void operator()(xdg_toplevel* toplevel) const { xdg_toplevel_destroy(toplevel); }
  void operator()(wp_viewporter* viewporter) const { wp_viewporter_destroy(viewporter); }
  void operator()(wp_viewport* viewport) const { wp_viewport_destroy(viewport); }
  void operator()(wp_fractional_scale_manager_v1* manager) const { wp_fractional_scale_manager_v1_destroy(manager); }
  void operator()(wp_fractional_scale_v1* scale) const { wp_fractional_scale_v1_destroy(scale); }
  void operator()(wl_output* output) const {
    ReleaseOrDestroy(output, WL_OUTPUT_RELEASE_SINCE_VERSION, wl_output_release, wl_output_destroy);
  }
  void operator()(wl_seat* seat) const {
    ReleaseOrDestroy(seat, WL_SEAT_RELEASE_SINCE_VERSION, wl_seat_release, wl_seat_destroy);
  }
  void operator()(wl_pointer* pointer) const {
    ReleaseOrDestroy(pointer, WL_POINTER_RELEASE_SINCE_VERSION, wl_pointer_release, wl_pointer_destroy);
  }
  void operator()(wl_keyboard* keyboard) const {
    ReleaseOrDestroy(keyboard, WL_KEYBOARD_RELEASE_SINCE_VERSION, wl_keyboard_release, wl_keyboard_destroy);
  }
  void operator()(wl_touch* touch) const {
    ReleaseOrDestroy(touch, WL_TOUCH_RELEASE_SINCE_VERSION, wl_touch_release, wl_touch_destroy);
  }

 private:
  // The release request where the object's bound version has it, else the plain destroy.
  template <class Proxy>
  static void ReleaseOrDestroy(Proxy* proxy, std::uint32_t releaseSince, void (*release)(Proxy*),
                               void (*destroy)(Proxy*)) {
    const auto version = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(proxy));
    (version >= releaseSince ? release : destroy)(proxy);
  }
};

template <class Proxy>
using ProxyOwner = std::unique_ptr<Proxy, ProxyDeleter>;
