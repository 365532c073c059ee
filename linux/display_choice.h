#pragma once

#include <string>

#include "hack/hack_options.h"

enum class DisplaySystem { kX11, kWayland };

struct DisplayChoice {
  DisplaySystem system = DisplaySystem::kX11;
  std::string why;  // what decided it, for the message when that display cannot be opened
};

// The environment variables that decide; nullptr for one that is unset.
struct DisplayEnvironment {
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* daemonWindow = nullptr;    // XSCREENSAVER_WINDOW
};

// -wayland or -x11 decides. Otherwise Wayland when WAYLAND_DISPLAY is set (and not empty) and no sign
// says that the X screen-saver daemon started the program (-window-id, -root, XSCREENSAVER_WINDOW: the
// daemon runs in X sessions, and under Xwayland a Wayland session's variable is set too); else X11.
// Throws std::invalid_argument for -wayland with -x11, -root or -window-id.
DisplayChoice ChooseDisplaySystem(const HackOptions& options, const DisplayEnvironment& environment);
