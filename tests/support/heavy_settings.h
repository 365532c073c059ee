#pragma once

#include "core/saver_settings.h"

// The heaviest figure the dialog allows: 3000 points joined by lines, crowded and fast.
inline TSaverSettings HeavySettings() {
  TSaverSettings settings;
  settings.NumPoints = 3000;
  settings.Drawing = "Lines";
  settings.MaxDistX = settings.MaxDistY = 1;
  settings.MaxFrq1 = settings.MaxFrq2 = 1000;
  settings.SpeedX1 = settings.SpeedX2 = settings.SpeedY1 = settings.SpeedY2 = 1000;
  return settings;
}
