#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/fixed_start_options.h"
#include "core/saver_settings.h"

// What the render tool was asked for.
struct RenderOptions {
  TSaverSettings settings;  // the defaults, changed by --preset and the value options, left to right
  std::int32_t width = 640;
  std::int32_t height = 480;
  std::int32_t frames = 1;
  std::int32_t every = 1;                          // write frames every, 2 every, ...
  FixedStart start;                                // seed and start factors, when fixed
  std::string out = ".";                           // a folder, or a file pattern with one %d
  bool help = false;
};

// Reads the arguments after the program name. Throws std::invalid_argument with a message that
// names the offending option when they do not make sense.
RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments);

// The --help text.
std::string RenderUsage();

// The file frame `frame` (from 1) goes to.
std::string FramePath(const RenderOptions& options, std::int32_t frame);
