#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "config/config_form.h"
#include "core/saver_settings.h"

// The dialog's number fields and the settings they show: the field, the label beside it with its
// caption, and the setting, whose dialog range the field takes. In the order load_settings takes the
// numbers. (The speed bar shows Speed and the drawing style list Drawing; neither is a number field.
// Where each control stands and its control ID are the layout's: TfrmConfig::Placements.)
struct NumberField {
  SpinEdit TfrmConfig::*field;
  Label TfrmConfig::*label;
  const char* caption;
  std::int32_t TSaverSettings::*setting;
};

inline constexpr std::array<NumberField, 9> kNumberFields{{
    {&TfrmConfig::NPoints, &TfrmConfig::labb, "No. of points", &TSaverSettings::NumPoints},
    {&TfrmConfig::MF1, &TfrmConfig::Label28, "Max Frequency 1", &TSaverSettings::MaxFrq1},
    {&TfrmConfig::MF2, &TfrmConfig::Label21, "Max Frequency 2", &TSaverSettings::MaxFrq2},
    {&TfrmConfig::AX, &TfrmConfig::Label26, "Attraction X", &TSaverSettings::MaxDistX},
    {&TfrmConfig::AY, &TfrmConfig::Label27, "Attraction Y", &TSaverSettings::MaxDistY},
    {&TfrmConfig::sx1, &TfrmConfig::s1, "Speed X 1", &TSaverSettings::SpeedX1},
    {&TfrmConfig::sx2, &TfrmConfig::s2, "Speed X 2", &TSaverSettings::SpeedX2},
    {&TfrmConfig::sy1, &TfrmConfig::l3, "Speed Y 1", &TSaverSettings::SpeedY1},
    {&TfrmConfig::sy2, &TfrmConfig::l4, "Speed Y 2", &TSaverSettings::SpeedY2},
}};

// Every field's setting has its entry in kIntegerSettings.
static_assert([] {
  for (const NumberField& number : kNumberFields) (void)IntegerSettingFor(number.setting);
  return true;
}());

// The nine numbers of the fields, in the table's order.
using FieldNumbers = std::array<std::int32_t, kNumberFields.size()>;

inline FieldNumbers FieldNumbersOf(const TSaverSettings& settings) {
  FieldNumbers numbers{};
  for (std::size_t i = 0; i < kNumberFields.size(); ++i) numbers[i] = settings.*kNumberFields[i].setting;
  return numbers;
}
