#pragma once

#include <X11/Xlib.h>

#include <chrono>

// How long the screen of `window` keeps one picture: the inverse of the refresh rate of the display
// mode of the monitor (RandR CRTC) under the window's centre, or of the first lit monitor when none is
// under it; 60 Hz when the server has no RandR 1.3 or reports no rate. Read from the server's current
// configuration, which does not make it probe its outputs again.
std::chrono::nanoseconds RefreshIntervalOf(Display* display, Window window);
