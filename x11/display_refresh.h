#pragma once

#include <X11/Xlib.h>

#include <chrono>

// How long the screen of `window` keeps one picture: the inverse of the refresh rate the server's
// RandR extension reports for it, or of 60 Hz when the server has no RandR or reports no rate.
std::chrono::nanoseconds RefreshIntervalOf(Display* display, Window window);
