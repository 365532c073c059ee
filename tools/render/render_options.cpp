#include "tools/render/render_options.h"

#include <limits>
#include <stdexcept>
#include <string_view>

#include "core/presets.h"

namespace {

constexpr std::int32_t kLargestSide = 16384;

[[noreturn]] void Refuse(const std::string& option, const std::string& why) {
  throw std::invalid_argument(option + ": " + why);
}

std::int32_t IntegerValue(const std::string& option, const std::string& text) {
  std::int32_t value = 0;
  if (!ParseWhole(text, value)) Refuse(option, "'" + text + "' is not a whole number from -2147483648 to 2147483647");
  return value;
}

std::int32_t CountValue(const std::string& option, const std::string& text) {
  const std::int32_t value = IntegerValue(option, text);
  if (value < 1) Refuse(option, "must be 1 or more");
  return value;
}

void ParseSize(const std::string& text, RenderOptions& options) {
  const auto x = text.find('x');
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (x == std::string::npos || !ParseWhole(std::string_view(text).substr(0, x), width) ||
      !ParseWhole(std::string_view(text).substr(x + 1), height)) {
    Refuse("--size", "'" + text + "' is not WIDTHxHEIGHT, e.g. 640x480");
  }
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
    Refuse("--size", "each side must be 1 to " + std::to_string(kLargestSide));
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
  if (at >= out.size() || out[at] != 'd' || at - percent > 4) Refuse("--out", "a file pattern takes one %d, e.g. frame-%04d.png");
  if (out.find('%', at) != std::string::npos) Refuse("--out", "a file pattern takes only one %");
  return true;
}

}  // namespace

RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments) {
  RenderOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      options.help = true;
      continue;
    }
    if (option.rfind("--", 0) != 0) Refuse(option, "unknown argument (options begin with --)");
    if (i + 1 >= arguments.size()) Refuse(option, "needs a value");
    const std::string& value = arguments[++i];
    const std::string name = option.substr(2);
    if (name == "size") {
      ParseSize(value, options);
    } else if (name == "frames") {
      options.frames = CountValue(option, value);
    } else if (name == "every") {
      options.every = CountValue(option, value);
    } else if (TakeFixedStartOption(name, option, value, options.start)) {
    } else if (name == "out") {
      if (value.empty()) Refuse(option, "needs a folder or a file pattern");
      IsFramePattern(value);
      options.out = value;
    } else if (name == "preset") {
      const TPreset* preset = PresetNamed(value);
      if (preset == nullptr) Refuse(option, "no preset named '" + value + "' (see --help)");
      options.settings = WithPreset(options.settings, *preset);
    } else if (name == kDrawingValueName) {
      options.settings.Drawing = value;
    } else {
      bool known = false;
      for (const IntegerSetting& setting : kIntegerSettings) {
        if (setting.name != name) continue;
        options.settings.*setting.field = IntegerValue(option, value);
        known = true;
      }
      if (!known) Refuse(option, "unknown option (see --help)");
    }
  }
  return options;
}

std::string FramePath(const RenderOptions& options, std::int32_t frame) {
  char name[4096];
  if (IsFramePattern(options.out)) {
    std::snprintf(name, sizeof name, options.out.c_str(), frame);  // checked: one %d and nothing else
  } else {
    std::snprintf(name, sizeof name, "%s/frame-%05d.png", options.out.c_str(), frame);
  }
  return name;
}

std::string RenderUsage() {
  std::string presets;
  for (const TPreset& preset : kPresets) (presets += ' ') += preset.Name;
  std::string settings;
  for (const IntegerSetting& setting : kIntegerSettings) {
    settings += "  --" + std::string(setting.name) + " N" + std::string(17 - setting.name.size(), ' ') + "default " +
                std::to_string(setting.defaultValue) + ", the dialog offers " + std::to_string(setting.dialogMin) +
                " to " + std::to_string(setting.dialogMax) + "\n";
  }
  return "Usage: render [OPTION VALUE]...\n"
         "Renders frames of the wave to PNG files, exactly as the saver draws them, without a window.\n"
         "Options are applied from left to right, so a value given after --preset changes the preset's.\n"
         "\n"
         "  --size WxH           the drawing area in pixels (default 640x480; each side 1 to 16384)\n"
         "  --frames N           how many frames to draw (default 1)\n"
         "  --every K            write only frames K, 2K, 3K, ... (default 1: every frame)\n"
         "  --seed S             seed of the random start factors (default: the clock, as the saver does;\n"
         "                       the seed used is printed)\n"
         "  --start-factors X1,Y1,X2,Y2\n"
         "                       set the start factors FrqX1, FrqY1, FrqX2, FrqY2 instead of drawing them,\n"
         "                       e.g. --size 640x480 --start-factors 1,1,1,1 is the reference figure\n"
         "  --out DIR|PATTERN    a folder, written as DIR/frame-00001.png ..., or a file pattern with one\n"
         "                       %d for the frame number, e.g. shots/wave-%04d.png (default: .)\n"
         "  --preset NAME        take the ten values of a preset (the speed is in none):\n"
         "                      " + presets + "\n"
         "\n"
         "The stored settings, by their names (whole numbers, any value is taken as the saver takes it):\n" +
         settings +
         "  --Drawing TEXT       default Lines; exactly Points draws single pixels, any other text lines\n"
         "(Speed sets only the saver's pause between frames and changes no picture.)\n"
         "\n"
         "  --help               this text\n"
         "\n"
         "Exit status: 0 when every frame was written, 1 when a file could not be written, 2 for bad\n"
         "arguments.\n";
}
