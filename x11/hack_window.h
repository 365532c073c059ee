#pragma once

#include <X11/Xlib.h>

#include "x11/target_choice.h"

// The window the program draws on and whether it made that window itself.
struct HackWindow {
  Window window = 0;
  bool own = false;
  Atom deleteWindow = 0;  // for an own window: the window manager's close request
};

// Finds the chosen window, or makes and shows the own one (1024x768, titled). Throws
// std::runtime_error when a given window does not exist.
HackWindow OpenHackWindow(Display* display, const TargetChoice& choice);
