/*
 * Turns the command line into RenderOptions and names the file for each frame. Parsing and the
 * usage text both build their parser with RenderOptionsOver, so the options described are the ones
 * accepted. IsFramePattern checks the output name when it is parsed, and FramePath calls it again
 * to choose between pattern and folder.
 */
#include "tools/render/render_options.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "core/parse_whole.h"
#include "core/program_options.h"
#include "core/setting_options.h"

namespace {

constexpr std::int32_t kLargestSide = 16384;
constexpr std::int32_t kMostFrames = 1000000;

void ParseSize(const std::string& text, RenderOptions& options) {
  const auto x = text.find('x');
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The test for a missing x must come first: npos + 1 wraps to 0, and the whole text would then
  // be read as the height.
  if (x == std::string::npos || !ParseWhole(std::string_view(text).substr(0, x), width) ||
      !ParseWhole(std::string_view(text).substr(x + 1), height)) {
    throw std::invalid_argument("'" + text + "' is not WIDTHxHEIGHT, e.g. 640x480");
  }
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    throw std::invalid_argument("each side must be 1 to " + std::to_string(kLargestSide));
  }
  options.width = width;
  options.height = height;
}

// A file pattern holds exactly one conversion, %d with an optional zero flag and width, and no other %.
bool IsFramePattern(const std::string& out) {
  const auto percent = out.find('%');
  if (percent == std::string::npos) return false;
  std::size_t at = percent + 1;
  while (at < out.size() && out[at] >= '0' && out[at] <= '9') ++at;
  // The distance from % to d is 1 for %d and 3 for %04d. A limit of 4 allows three digits, so a
  // padded number has at most 999 characters. A flag such as - stops the digit scan and is
  // refused.
  if (at >= out.size() || out[at] != 'd' || at - percent > 4) {
    throw std::invalid_argument("a file pattern takes one %d, e.g. frame-%04d.png");
  }
  // A second conversion would make snprintf read an argument FramePath does not pass.
  if (out.find('%', at) != std::string::npos) throw std::invalid_argument("a file pattern takes only one %");
  return true;
}

void TakeOut(const std::string& text, RenderOptions& options) {
  if (text.empty()) throw std::invalid_argument("needs a folder or a file pattern");
  // Called for its exception alone; a plain folder and a valid pattern are both accepted.
  IsFramePattern(text);
  options.out = text;
}

// The tool's options over `options`, which the parser fills in.
ProgramOptions RenderOptionsOver(RenderOptions& options) {
  // The callbacks below keep a reference to options, so that object must outlive the returned
  // parser.
  ProgramOptions parser("--");
  parser.AddValue("size", "WxH", "the drawing area in pixels (default 640x480; each side 1 to 16384)",
                  [&options](const std::string& text) { ParseSize(text, options); });
  parser.AddWholeNumber("frames", options.frames, 1, kMostFrames, "how many frames to draw (default 1)");
  parser.AddWholeNumber("every", options.every, 1, kMostFrames,
                        "write only frames N, 2N, 3N, ... (default 1: every frame)");
  AddFixedStartOptions(parser, options.start);
  parser.AddValue("out", "DIR|PATTERN",
                  "a folder, written as DIR/frame-00001.png ..., or a file pattern with one\n"
                  "%d for the frame number, e.g. shots/wave-%04d.png (default: .)",
                  [&options](const std::string& text) { TakeOut(text, options); });
  parser.AddText("\nThe figure:");
  AddSettingOptions(parser, options.settings);
  parser.AddText("");
  return parser;
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments) {
  RenderOptions options;
  // A false result from Parse is taken as a request for help.
  options.help = !RenderOptionsOver(options).Parse(arguments);
  return options;
}

std::string FramePath(const RenderOptions& options, std::int32_t frame) {
  char name[4096];
  // For frame 7, shots/wave-%04d.png gives shots/wave-0007.png, and the folder . gives
  // ./frame-00007.png.
  if (IsFramePattern(options.out)) {
    std::snprintf(name, sizeof name, options.out.c_str(), frame);  // checked: one %d and nothing else
  } else {
    std::snprintf(name, sizeof name, "%s/frame-%05d.png", options.out.c_str(), frame);
  }
  return name;
}

std::string RenderUsage() {
  // The parser needs an object to bind to even when only its usage text is wanted.
  RenderOptions unused;
  return "Usage: render [OPTION VALUE]...\n"
         "Renders frames of the wave to PNG files, exactly as the saver draws them, without a window.\n"
         "Options take one dash or two and apply from left to right, so a value given after --preset\n"
         "changes the preset's.\n"
         "\n" +
         RenderOptionsOver(unused).Usage() +
         "\n"
         "Exit status: 0 when every frame was written, 1 when a file could not be written, 2 for bad\n"
         "arguments.\n";
}
