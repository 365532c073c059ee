#pragma once

#include "core/saver_settings.h"

// Every value present, in range and different from its default (Preset1's numbers, points style,
// speed 2), so a test can tell a value read from a default.
inline TSaverSettings NonDefaultSettings() {
  TSaverSettings s;
  s.Speed = 2;
  s.NumPoints = 50;
  s.MaxDistX = 400;
  s.MaxDistY = 1000;
  s.MaxFrq1 = 29;
  s.MaxFrq2 = 14;
  s.SpeedX1 = 12;
  s.SpeedX2 = 224;
  s.SpeedY1 = 110;
  s.SpeedY2 = 10;
  s.Drawing = "Points";
  return s;
}
