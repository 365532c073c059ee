#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/saver_settings.h"

// A named set of values for ten of the eleven settings (all but the speed), in the order the
// dialog's preset list loads them.
struct TPreset {
  std::string_view Name;
  std::int32_t NumPoints;
  std::int32_t MaxFrq1;
  std::int32_t MaxFrq2;
  std::int32_t MaxDistX;
  std::int32_t MaxDistY;
  std::int32_t SpeedX1;
  std::int32_t SpeedX2;
  std::int32_t SpeedY1;
  std::int32_t SpeedY2;
  std::string_view Drawing;
};

// The presets in the order of the list. Every value lies within its dialog range.
inline constexpr std::array<TPreset, 12> kPresets{{
    {"Reset", 10, 10, 10, 10, 10, 10, 10, 10, 10, "Lines"},
    {"Default", 21, 20, 20, 440, 440, 400, 341, 298, 511, "Lines"},
    {"Preset1", 50, 29, 14, 400, 1000, 12, 224, 110, 10, "Lines"},
    {"Preset2", 21, 20, 20, 948, 900, 441, 111, 122, 567, "Points"},
    {"Preset3", 221, 24, 74, 999, 999, 400, 441, 222, 240, "Points"},
    {"Preset4", 41, 66, 79, 400, 400, 200, 300, 200, 300, "Points"},
    {"Preset5", 41, 99, 10, 200, 300, 200, 700, 200, 800, "Lines"},
    {"Preset6", 11, 99, 10, 20, 20, 200, 700, 200, 800, "Lines"},
    {"Preset7", 11, 20, 10, 20, 20, 10, 24, 240, 10, "Lines"},
    {"Preset8", 41, 100, 720, 20, 20, 10, 10, 10, 10, "Lines"},
    {"Preset9", 662, 29, 14, 1000, 1000, 220, 224, 554, 110, "Points"},
    {"Preset10", 662, 29, 14, 400, 1000, 12, 224, 110, 110, "Points"},
}};

// The preset whose name equals `name` exactly (same case, no blanks around it), or nullptr.
const TPreset* PresetNamed(std::string_view name);

// `settings` with the preset's ten values put in; the speed stays as it was.
TSaverSettings WithPreset(TSaverSettings settings, const TPreset& preset);
