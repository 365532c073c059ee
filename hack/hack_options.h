#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_start_options.h"
#include "core/saver_settings.h"

// What the program was asked for on its command line, on either display system.
struct HackOptions {
  TSaverSettings settings;  // the defaults, changed by -preset and the value options, left to right
  bool wayland = false;     // -wayland: a Wayland client, whatever the environment says
  bool x11 = false;         // -x11: an X11 program, whatever the environment says
  bool root = false;        // -root: the daemon's window when it names one, else the root window
  std::optional<std::uint32_t> windowId;  // -window-id
  bool showFrameRate = false;             // -fps: frames per second in the top left corner
  bool plainPutImage = false;             // -no-shm: never the shared-memory extension (X11)
  bool printFrameRate = false;            // -print-frame-rate: the rate and processor time at exit
  FixedStart start;                       // -seed, -start-factors
  bool help = false;
};

// Reads the arguments after the program name; each option takes one dash or two. Throws
// std::invalid_argument with a message that names the offending option.
HackOptions ParseHackOptions(const std::vector<std::string>& arguments);

// A window id as the daemon and users write it: decimal, or hexadecimal after 0x; never 0 and
// within the 29 bits X gives resource ids. Nothing for any other text.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// The -help text.
std::string HackUsage();

// The pause between the figure's steps at the options' speed: 0 for none (as fast as the machine goes).
std::chrono::milliseconds PauseBetweenSteps(const HackOptions& options);
