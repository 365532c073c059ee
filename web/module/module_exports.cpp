// The functions the page calls. WebAssembly passes only numbers, so texts go out as an address in
// the module's memory and a length, and the settings as indexes into the settings table (Drawing
// apart, as a truth value: the page offers only the two drawing styles).
#include <cstddef>
#include <cstdint>

#include "core/presets.h"
#include "core/saver_settings.h"
#include "core/settings_rule.h"
#include "wave/frame_delay.h"
#include "web/module/page_figure.h"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

PageFigure& Figure() {
  static PageFigure figure;
  return figure;
}

const IntegerSetting& SettingAt(std::int32_t index) { return kIntegerSettings.at(static_cast<std::size_t>(index)); }
const TPreset& PresetAt(std::int32_t index) { return kPresets.at(static_cast<std::size_t>(index)); }

}  // namespace

// The settings table: names, defaults and what the dialog offers.
PAGE_EXPORT(setting_count) std::int32_t SettingCount() { return static_cast<std::int32_t>(kIntegerSettings.size()); }
PAGE_EXPORT(setting_name) const char* SettingName(std::int32_t index) { return SettingAt(index).name.data(); }
PAGE_EXPORT(setting_name_length) std::int32_t SettingNameLength(std::int32_t index) {
  return static_cast<std::int32_t>(SettingAt(index).name.size());
}
PAGE_EXPORT(setting_default) std::int32_t SettingDefault(std::int32_t index) { return SettingAt(index).defaultValue; }
PAGE_EXPORT(setting_min) std::int32_t SettingMin(std::int32_t index) { return SettingAt(index).dialogMin; }
PAGE_EXPORT(setting_max) std::int32_t SettingMax(std::int32_t index) { return SettingAt(index).dialogMax; }
PAGE_EXPORT(setting_step) std::int32_t SettingStep(std::int32_t index) { return SettingAt(index).dialogStep; }

// The current settings, which the next start uses.
PAGE_EXPORT(setting_value) std::int32_t SettingValue(std::int32_t index) {
  return Figure().settings.*SettingAt(index).field;
}
PAGE_EXPORT(set_setting_value) void SetSettingValue(std::int32_t index, std::int32_t value) {
  Figure().settings.*SettingAt(index).field = value;
}
PAGE_EXPORT(draws_points) std::int32_t DrawsPoints() { return Figure().settings.Drawing == kPointsDrawing ? 1 : 0; }
PAGE_EXPORT(set_draws_points) void SetDrawsPoints(std::int32_t points) {
  Figure().settings.Drawing = points != 0 ? kPointsDrawing : kDefaultDrawing;
}

// The presets, in the order of the list; choosing one changes the current settings as the dialog's
// list does.
PAGE_EXPORT(preset_count) std::int32_t PresetCount() { return static_cast<std::int32_t>(kPresets.size()); }
PAGE_EXPORT(preset_name) const char* PresetName(std::int32_t index) { return PresetAt(index).Name.data(); }
PAGE_EXPORT(preset_name_length) std::int32_t PresetNameLength(std::int32_t index) {
  return static_cast<std::int32_t>(PresetAt(index).Name.size());
}
PAGE_EXPORT(apply_preset) void ApplyPreset(std::int32_t index) {
  Figure().settings = WithPreset(Figure().settings, PresetAt(index));
}

// The pause after each step, in milliseconds, from the speed table.
PAGE_EXPORT(frame_delay) std::int32_t PageFrameDelay() { return FrameDelay(SettingsReading{Figure().settings, true}); }

// How the next start begins: when `seeded` is not 0, the generator's seed (else the clock's, as the
// saver seeds) and, when `fixed` is not 0, the four start factors in place of the drawn ones.
PAGE_EXPORT(set_start)
void SetStart(std::int32_t seeded, std::uint32_t seed, std::int32_t fixed, double x1, double y1, double x2, double y2) {
  Figure().start.seed.reset();
  if (seeded != 0) Figure().start.seed = seed;
  Figure().start.startFactors.reset();
  if (fixed != 0) Figure().start.startFactors = std::array<double, 4>{x1, y1, x2, y2};
}

// The start factors FrqX1, FrqY1, FrqX2, FrqY2 (index 0 to 3) of the figure last started.
PAGE_EXPORT(start_factor) double StartFactor(std::int32_t index) {
  return Figure().StartFactors().at(static_cast<std::size_t>(index));
}

// Starts a figure on a picture of this size; 0, else why not (StartRefusal), the old figure kept.
PAGE_EXPORT(start) std::int32_t Start(std::int32_t width, std::int32_t height) {
  return static_cast<std::int32_t>(Figure().Start(width, height));
}
PAGE_EXPORT(largest_side) std::int32_t LargestSide() { return kLargestSide; }
PAGE_EXPORT(most_pixels) double MostPixels() { return static_cast<double>(kMostPixels); }
PAGE_EXPORT(step) void Step() { Figure().Step(); }
// `count` steps (1 or more), only the last drawn: the same picture as `count` calls of step.
PAGE_EXPORT(steps) void Steps(std::int32_t count) {
  if (count > 0) Figure().StepsShowingTheLast(count);
}
PAGE_EXPORT(take_changed) std::int32_t TakeChanged(std::int32_t most) {
  return Figure().TakeChanged(static_cast<std::size_t>(most > 0 ? most : 1));
}
PAGE_EXPORT(changed_rectangles) const std::int32_t* ChangedRectangles() { return Figure().ChangedRectangles(); }
PAGE_EXPORT(rgba_pixels) const std::uint8_t* RgbaPixels() { return Figure().RgbaBytes(); }
