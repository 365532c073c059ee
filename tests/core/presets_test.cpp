/*
 * Checks the table kPresets, the lookup PresetNamed and WithPreset, which lays a preset's values
 * over existing settings. The first test repeats the whole table by hand, so a changed preset has
 * to be changed in both places. The others tie the table to the defaults of TSaverSettings and to
 * the dialog ranges in kIntegerSettings, and pin down which names the lookup accepts.
 */
#include "core/presets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "core/saver_settings.h"

namespace {

TEST(Presets, TheTwelveEntriesInTheirOrderWithTheirValues) {
  // Name, then the values in load_settings order: NumPoints, MaxFrq1, MaxFrq2, MaxDistX, MaxDistY,
  // SpeedX1, SpeedX2, SpeedY1, SpeedY2, Drawing.
  const struct {
    std::string_view name;
    std::array<std::int32_t, 9> numbers;
    std::string_view drawing;
  } expected[] = {
      {"Reset", {10, 10, 10, 10, 10, 10, 10, 10, 10}, "Lines"},
      {"Default", {21, 20, 20, 440, 440, 400, 341, 298, 511}, "Lines"},
      {"Preset1", {50, 29, 14, 400, 1000, 12, 224, 110, 10}, "Lines"},
      {"Preset2", {21, 20, 20, 948, 900, 441, 111, 122, 567}, "Points"},
      {"Preset3", {221, 24, 74, 999, 999, 400, 441, 222, 240}, "Points"},
      {"Preset4", {41, 66, 79, 400, 400, 200, 300, 200, 300}, "Points"},
      {"Preset5", {41, 99, 10, 200, 300, 200, 700, 200, 800}, "Lines"},
      {"Preset6", {11, 99, 10, 20, 20, 200, 700, 200, 800}, "Lines"},
      {"Preset7", {11, 20, 10, 20, 20, 10, 24, 240, 10}, "Lines"},
      {"Preset8", {41, 100, 720, 20, 20, 10, 10, 10, 10}, "Lines"},
      {"Preset9", {662, 29, 14, 1000, 1000, 220, 224, 554, 110}, "Points"},
      {"Preset10", {662, 29, 14, 400, 1000, 12, 224, 110, 110}, "Points"},
  };
  // This has to be an ASSERT: the loop indexes expected by row, so a longer kPresets would read
  // past the end of the array.
  ASSERT_EQ(kPresets.size(), std::size(expected));
  for (std::size_t row = 0; row < kPresets.size(); ++row) {
    const TPreset& preset = kPresets[row];
    SCOPED_TRACE("row " + std::to_string(row) + ", expected " + std::string(expected[row].name));
    EXPECT_EQ(preset.Name, expected[row].name);
    // MaxFrq1 and MaxFrq2 come before MaxDistX here, unlike the order in which settings are
    // stored. Preset8 thus has MaxFrq2 720 and MaxDistX 20.
    const std::array<std::int32_t, 9> numbers{preset.NumPoints, preset.MaxFrq1, preset.MaxFrq2,
                                              preset.MaxDistX,  preset.MaxDistY, preset.SpeedX1,
                                              preset.SpeedX2,   preset.SpeedY1,  preset.SpeedY2};
    EXPECT_EQ(numbers, expected[row].numbers);
    EXPECT_EQ(preset.Drawing, expected[row].drawing);
  }
}

TEST(Presets, DefaultGivesExactlyTheSettingsDefaults) {
  const TPreset* preset = PresetNamed("Default");
  ASSERT_NE(preset, nullptr);
  TSaverSettings changed;
  // Four fields are moved off their defaults, so the comparison fails if WithPreset leaves one of
  // them alone. Speed is not touched, because a preset would not bring it back.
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
    // 1 differs from the default of 4, so the later check can tell a kept speed from one reset to
    // the default.
    start.Speed = 1;
    const TSaverSettings loaded = WithPreset(start, preset);
    // The list includes Speed, so the 1 set above must itself lie in the dialog range.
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

// Preset1 is a prefix of Preset10, and "Preset" of both, so a lookup comparing only leading
// characters fails here. The names with a space before or after rule out trimming.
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
