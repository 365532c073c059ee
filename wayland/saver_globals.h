#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "wayland/proxy.h"

// The compositor's global objects every surface uses. The first three the program cannot do
// without; the last two, together, let it draw at fractional scales.
struct SaverGlobals {
  ProxyOwner<wl_compositor> compositor;
  ProxyOwner<wl_shm> shm;
  ProxyOwner<xdg_wm_base> wmBase;
  ProxyOwner<wp_viewporter> viewporter;
  ProxyOwner<wp_fractional_scale_manager_v1> fractionalScale;

  bool DrawsFractionalScales() const { return viewporter && fractionalScale; }
  // wl_surface.damage_buffer came with version 4.
  bool DamagesInBufferPixels() const {
    return compositor && wl_compositor_get_version(compositor.get()) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
  }
};
