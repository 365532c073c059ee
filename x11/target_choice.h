#pragma once

#include <cstdint>

#include "hack/hack_options.h"

// The window the program draws on, decided from its options and the daemon's variable.
struct TargetChoice {
  enum class Kind { kOwnWindow, kRootWindow, kGivenWindow };
  Kind kind = Kind::kOwnWindow;
  std::uint32_t windowId = 0;  // for kGivenWindow
};

// -window-id wins; otherwise the window the daemon names in XSCREENSAVER_WINDOW (`daemonWindow`,
// nullptr when unset) wins over both -root and the own window, because the daemon starts its hacks
// with -root and means its own full-screen window. Throws std::invalid_argument for a variable
// that holds no window id.
TargetChoice ChooseTarget(const HackOptions& options, const char* daemonWindow);
