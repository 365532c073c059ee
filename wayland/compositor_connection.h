#pragma once

#include <wayland-client.h>

#include <string>

#include "wayland/proxy.h"

using CompositorConnection = ProxyOwner<wl_display>;

// Connects to the compositor that WAYLAND_DISPLAY names (libwayland's default, wayland-0, when it is
// unset); empty when that fails. From here on libwayland's own messages are kept for
// ConnectionFailure instead of being written to standard error.
CompositorConnection ConnectToCompositor();

// The compositor's socket as WAYLAND_DISPLAY names it, for messages.
std::string CompositorName();

// Why the connection failed, in one line: the protocol error and the object it names, or the
// system's reason (the compositor went away).
std::string ConnectionFailure(wl_display* display);
