/*
 * Turns the settings tables into command-line options, so names, ranges and help texts come from
 * the same entries as the dialog limits. The callbacks write into the caller's record, which must
 * outlive the parsing. Since options act in the order given, a preset overwrites the values set
 * before it, while those after it adjust the preset.
 */
#include "core/setting_options.h"

#include <cctype>
#include <stdexcept>

#include "core/presets.h"

namespace {

std::string PresetNames() {
  std::string names;
  // Each name brings its own leading blank, so the list can follow a colon directly.
  for (const TPreset& preset : kPresets) (names += ' ') += preset.Name;
  return names;
}

std::string Lowered(std::string_view text) {
  std::string lowered;
  // tolower takes only unsigned char values or EOF; a plain char may be negative.
  for (const char c : text) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// The stored text of a drawing given in any case.
std::string DrawingNamed(const std::string& text) {
  const std::string lowered = Lowered(text);
  if (lowered == Lowered(kDefaultDrawing)) return std::string(kDefaultDrawing);
  if (lowered == Lowered(kPointsDrawing)) return std::string(kPointsDrawing);
  throw std::invalid_argument("'" + text + "' is neither lines nor points");
}

std::string IntegerHelp(const IntegerSetting& setting) {
  return std::to_string(setting.dialogMin) + " to " + std::to_string(setting.dialogMax) + ", default " +
         std::to_string(setting.defaultValue);
}

}  // namespace

std::string OptionNameOf(std::string_view valueName) {
  std::string name;
  // A dash goes before each capital or digit except at the start: `NumPoints` becomes
  // `num-points`, `SpeedX1` becomes `speed-x-1`.
  for (const char c : valueName) {
    const auto byte = static_cast<unsigned char>(c);
    if (!name.empty() && (std::isupper(byte) != 0 || std::isdigit(byte) != 0)) name += '-';
    name += static_cast<char>(std::tolower(byte));
  }
  return name;
}

void AddSettingOptions(ProgramOptions& options, TSaverSettings& settings) {
  options.AddValue("preset", "NAME", "the ten values of a preset (all but the speed), one of:\n" + PresetNames(),
                   [&settings](const std::string& name) {
                     const TPreset* preset = PresetNamed(name);
                     if (preset == nullptr) {
                       throw std::invalid_argument("no preset named '" + name + "' (one of:" + PresetNames() + ")");
                     }
                     // `-num-points 50 -preset Default` ends with 21 points, the other order with
                     // 50.
                     settings = WithPreset(settings, *preset);
                   });
  for (const IntegerSetting& setting : kIntegerSettings) {
    options.AddWholeNumber(OptionNameOf(setting.name), settings.*setting.field, setting.dialogMin, setting.dialogMax,
                           IntegerHelp(setting));
  }
  options.AddValue(OptionNameOf(kDrawingValueName), "lines|points",
                   "lines between the points (default) or the points alone",
                   [&settings](const std::string& text) { settings.Drawing = DrawingNamed(text); });
  options.AddText("  (speed: 0 is one frame a second, 5 as fast as the machine draws)");
}
