#include "core/presets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/saver_settings.h"

namespace {

TEST(Presets, DefaultGivesExactlyTheSettingsDefaults) {
  const TPreset* preset = PresetNamed("Default");
  ASSERT_NE(preset, nullptr);
  TSaverSettings changed;
  changed.NumPoints = 1;
  changed.MaxDistX = 1;
  changed.SpeedY2 = 1;
  changed.Drawing = "Points";
  EXPECT_EQ(WithPreset(changed, *preset), TSaverSettings{});
}

TEST(Presets, EveryValueLiesInItsFieldsRangeAndNoPresetSetsTheSpeed) {
  std::set<std::string> names;
  for (const TPreset& preset : kPresets) {
    SCOPED_TRACE(std::string(preset.Name));
    EXPECT_TRUE(names.emplace(preset.Name).second) << "named twice";
    TSaverSettings start;
    start.Speed = 1;
    const TSaverSettings loaded = WithPreset(start, preset);
    for (const IntegerSetting& setting : kIntegerSettings) {
      SCOPED_TRACE(std::string(setting.name));
      EXPECT_GE(loaded.*setting.field, setting.dialogMin);
      EXPECT_LE(loaded.*setting.field, setting.dialogMax);
    }
    EXPECT_EQ(loaded.Speed, 1);
    EXPECT_TRUE(loaded.Drawing == "Lines" || loaded.Drawing == "Points") << loaded.Drawing;
  }
  EXPECT_EQ(kPresets.front().Name, "Reset");
  EXPECT_EQ(kPresets.back().Name, "Preset10");
}

TEST(Presets, OnlyTheWholeNameInTheSameCaseMatches) {
  const struct {
    const char* text;
    const char* found;  // nullptr: none
  } cases[] = {
      {"Preset2", "Preset2"}, {"Preset1", "Preset1"}, {"Preset10", "Preset10"}, {"Reset", "Reset"},
      {"preset2", nullptr},   {"PRESET2", nullptr},   {" Preset2", nullptr},    {"Preset2 ", nullptr},
      {"Preset", nullptr},    {"Preset11", nullptr},  {"", nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    const TPreset* preset = PresetNamed(test.text);
    if (test.found == nullptr) {
      EXPECT_EQ(preset, nullptr);
    } else {
      ASSERT_NE(preset, nullptr);
      EXPECT_EQ(preset->Name, test.found);
    }
  }
}

}  // namespace
