/*
 * Finds a preset by scanning the fixed table, and lays its values over a settings record passed by
 * value.
 */
#include "core/presets.h"

#include <string>

const TPreset* PresetNamed(std::string_view name) {
  for (const TPreset& preset : kPresets) {
    if (preset.Name == name) return &preset;
  }
  return nullptr;
}

// Works on its own copy, so the caller's record stays unchanged until the result is assigned to
// it.
TSaverSettings WithPreset(TSaverSettings settings, const TPreset& preset) {
  settings.NumPoints = preset.NumPoints;
  settings.MaxFrq1 = preset.MaxFrq1;
  settings.MaxFrq2 = preset.MaxFrq2;
  settings.MaxDistX = preset.MaxDistX;
  settings.MaxDistY = preset.MaxDistY;
  settings.SpeedX1 = preset.SpeedX1;
  settings.SpeedX2 = preset.SpeedX2;
  settings.SpeedY1 = preset.SpeedY1;
  settings.SpeedY2 = preset.SpeedY2;
  settings.Drawing = std::string(preset.Drawing);
  return settings;
}
