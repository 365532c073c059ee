#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>

// How long the screen of `window` keeps one picture: the inverse of the refresh rate of the display
// mode of the monitor (RandR CRTC) under the window's centre, or of the first lit monitor when none is
// under it; 60 Hz when the server has no RandR 1.3 or reports no rate. Read from the server's current
// configuration, which does not make it probe its outputs again.
std::chrono::nanoseconds RefreshIntervalOf(Display* display, Window window);

// A display mode's timing as RandR reports it.
struct ModeTiming {
  unsigned long pixelClock = 0;  // hertz
  unsigned int totalWidth = 0;   // pixels a line, blanking included
  unsigned int totalHeight = 0;  // lines a frame, blanking included
  bool interlaced = false;
  bool doubleScanned = false;
};

// The refresh rate a display mode gives, in hertz: its pixel clock over the pixels of a whole frame,
// doubled for an interlaced mode (a field a refresh) and halved for a double-scanned one. Nothing
// for a mode without a clock or a frame size (virtual servers report such modes).
std::optional<double> ModeRefreshHertz(const ModeTiming& mode);
