#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The eleven settings kept per user, fields named like their registry values. A default-constructed
// record holds the defaults.
struct TSaverSettings {
  std::int32_t Speed;
  std::int32_t NumPoints;
  std::int32_t MaxDistX;
  std::int32_t MaxDistY;
  std::int32_t MaxFrq1;
  std::int32_t MaxFrq2;
  std::int32_t SpeedX1;
  std::int32_t SpeedX2;
  std::int32_t SpeedY1;
  std::int32_t SpeedY2;
  std::string Drawing;

  TSaverSettings();
  friend bool operator==(const TSaverSettings&, const TSaverSettings&) = default;
};

// One integer setting: its registry value name, default and what the dialog offers for it.
struct IntegerSetting {
  std::string_view name;
  std::int32_t TSaverSettings::*field;
  std::int32_t defaultValue;
  std::int32_t dialogMin;
  std::int32_t dialogMax;
  std::int32_t dialogStep;
};

// The integers in their canonical order: the writer writes and every reader reads in this order,
// and reading stops at the first failure, so the order is part of the format. `Drawing` follows.
inline constexpr std::array<IntegerSetting, 10> kIntegerSettings{{
    {"Speed", &TSaverSettings::Speed, 4, 0, 5, 1},
    {"NumPoints", &TSaverSettings::NumPoints, 21, 10, 3000, 10},
    {"MaxDistX", &TSaverSettings::MaxDistX, 440, 1, 1000, 1},
    {"MaxDistY", &TSaverSettings::MaxDistY, 440, 1, 1000, 1},
    {"MaxFrq1", &TSaverSettings::MaxFrq1, 20, 10, 1000, 1},
    {"MaxFrq2", &TSaverSettings::MaxFrq2, 20, 10, 1000, 1},
    {"SpeedX1", &TSaverSettings::SpeedX1, 400, 10, 1000, 1},
    {"SpeedX2", &TSaverSettings::SpeedX2, 341, 10, 1000, 1},
    {"SpeedY1", &TSaverSettings::SpeedY1, 298, 10, 1000, 1},
    {"SpeedY2", &TSaverSettings::SpeedY2, 511, 10, 1000, 1},
}};

inline constexpr std::string_view kDrawingValueName = "Drawing";
inline constexpr std::string_view kDefaultDrawing = "Lines";
inline constexpr std::string_view kPointsDrawing = "Points";  // the only text that selects pixels

// The key under HKEY_CURRENT_USER, relative to it.
inline constexpr std::string_view kSettingsKeyPath = "Software\\Tidewisp";

// The table's entry of the integer `field`. Every field of the record is in the table, so a
// constant expression never fails; the throw only makes a missing entry a compile error there.
constexpr const IntegerSetting& IntegerSettingFor(std::int32_t TSaverSettings::*field) {
  for (const IntegerSetting& setting : kIntegerSettings) {
    if (setting.field == field) return setting;
  }
  throw std::invalid_argument("not a setting of the table");
}
