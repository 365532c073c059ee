/*
 * Runs ReadSettings and WriteSettings against a store in memory, where single values or the whole
 * key can be made to fail. Both go through ten integers and then Drawing, and stop at the first
 * failure. A broken-off reading therefore mixes stored values with defaults, and a broken-off
 * writing leaves the earlier values in the store.
 */
#include "core/settings_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_settings.h"
#include "support/memory_settings_store.h"

namespace {

TEST(TSaverSettings, StartsFromTheDefaults) {
  const TSaverSettings defaults;
  // The numbers are spelled out because the reading tests compare with a default-constructed
  // object and would not notice a changed default.
  EXPECT_EQ(defaults.Speed, 4);
  EXPECT_EQ(defaults.NumPoints, 21);
  EXPECT_EQ(defaults.MaxDistX, 440);
  EXPECT_EQ(defaults.MaxDistY, 440);
  EXPECT_EQ(defaults.MaxFrq1, 20);
  EXPECT_EQ(defaults.MaxFrq2, 20);
  EXPECT_EQ(defaults.SpeedX1, 400);
  EXPECT_EQ(defaults.SpeedX2, 341);
  EXPECT_EQ(defaults.SpeedY1, 298);
  EXPECT_EQ(defaults.SpeedY2, 511);
  EXPECT_EQ(defaults.Drawing, "Lines");
}

// How a reading comes out: `readUpTo` is the number of values (in canonical order, Drawing last)
// that keep their stored value; the others keep their defaults.
struct ReadingCase {
  const char* name;
  void (*prepare)(MemorySettingsStore&);
  // 11 means everything was read, 10 means all the integers but not Drawing.
  int readUpTo;
  bool complete;
};

TEST(ReadSettings, StopsAtTheFirstFailedRead) {
  const ReadingCase cases[] = {
      {"every value present", [](MemorySettingsStore&) {}, 11, true},
      {"no key", [](MemorySettingsStore& s) { s = MemorySettingsStore{}; }, 0, false},
      {"key cannot be opened for writing", [](MemorySettingsStore& s) { s.keyOpens = false; }, 0, false},
      {"Speed missing", [](MemorySettingsStore& s) { s.values.erase("Speed"); }, 0, false},
      {"MaxFrq1 missing", [](MemorySettingsStore& s) { s.values.erase("MaxFrq1"); }, 4, false},
      {"NumPoints stored as text", [](MemorySettingsStore& s) { s.SetText("NumPoints", "50"); }, 1, false},
      {"SpeedY2 of another type", [](MemorySettingsStore& s) { s.SetOtherType("SpeedY2"); }, 9, false},
      {"Drawing of another type", [](MemorySettingsStore& s) { s.SetOtherType("Drawing"); }, 10, false},
  };
  // Stored and default values can only be told apart where they differ, so a field equal in both
  // would prove nothing here.
  const TSaverSettings stored = NonDefaultSettings();
  const TSaverSettings defaults;
  for (const ReadingCase& test : cases) {
    SCOPED_TRACE(test.name);
    MemorySettingsStore store;
    store.StoreAll(stored);
    // Each case starts from a complete store and then damages it, so the store must be filled
    // first.
    test.prepare(store);

    const SettingsReading reading = ReadSettings(store);

    EXPECT_EQ(reading.complete, test.complete);
    for (int index = 0; index < 10; ++index) {
      const IntegerSetting& setting = kIntegerSettings[static_cast<std::size_t>(index)];
      SCOPED_TRACE(std::string(setting.name));
      // With MaxFrq1 missing readUpTo is 4: indexes 0 to 3 must hold stored values and 4 to 9
      // defaults, although the later values are still in the store.
      const auto& expected = index < test.readUpTo ? stored : defaults;
      EXPECT_EQ(reading.settings.*setting.field, expected.*setting.field);
    }
    EXPECT_EQ(reading.settings.Drawing, test.readUpTo == 11 ? stored.Drawing : defaults.Drawing);
  }
}

TEST(ReadSettings, MissingDrawingReadsAsEmptyTextAndCompletes) {
  MemorySettingsStore store;
  store.StoreAll(NonDefaultSettings());
  // Unlike a missing integer, or a Drawing of another type, a missing Drawing is no failed read.
  // It replaces the default "Lines" with empty text.
  store.values.erase("Drawing");
  const SettingsReading reading = ReadSettings(store);
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(reading.settings.Drawing, "");
  EXPECT_EQ(reading.settings.Speed, 2);
}

// Reading does not clamp or correct anything, so whoever uses the settings may meet zero, negative
// numbers, the ends of the 32-bit range or a Drawing in lower case.
TEST(ReadSettings, TakesValuesOutsideTheDialogRangesUnchanged) {
  MemorySettingsStore store;
  TSaverSettings extreme = NonDefaultSettings();
  // Written as a subtraction because 2147483648 does not fit an int, even with a minus sign in
  // front.
  extreme.Speed = -2147483647 - 1;
  extreme.NumPoints = 5000;
  extreme.MaxDistX = 0;
  extreme.MaxDistY = -3;
  extreme.SpeedY2 = 2147483647;
  extreme.Drawing = "points";
  store.StoreAll(extreme);
  const SettingsReading reading = ReadSettings(store);
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(reading.settings, extreme);
}

TEST(WriteSettings, WritesElevenValuesInCanonicalOrderCreatingTheKey) {
  MemorySettingsStore store;
  store.SetInteger("Unrelated", 77);
  // Only the flag is cleared and Unrelated stays in the store, so the check below shows that
  // writing leaves other values alone.
  store.keyExists = false;
  ASSERT_TRUE(WriteSettings(store, NonDefaultSettings()));

  const std::vector<std::string> order{"Speed",   "NumPoints", "MaxDistX", "MaxDistY", "MaxFrq1", "MaxFrq2",
                                       "SpeedX1", "SpeedX2",   "SpeedY1",  "SpeedY2",  "Drawing"};
  EXPECT_EQ(store.writeLog, order);
  EXPECT_TRUE(store.keyExists);
  EXPECT_EQ(std::get<std::int32_t>(store.values.at("Unrelated").data), 77);
  EXPECT_EQ(ReadSettings(store).settings, NonDefaultSettings());
}

TEST(WriteSettings, RefusedWriteStopsTheRest) {
  MemorySettingsStore store;
  store.refusedWrites = {"MaxFrq1"};
  EXPECT_FALSE(WriteSettings(store, NonDefaultSettings()));
  const std::vector<std::string> written{"Speed", "NumPoints", "MaxDistX", "MaxDistY"};
  // MaxFrq1 is the fifth value, so four were written before it. They are not taken back, and the
  // refused one is not logged.
  EXPECT_EQ(store.writeLog, written);
}

TEST(WriteSettings, KeyThatCannotBeCreatedWritesNothing) {
  MemorySettingsStore store;
  // The same flag makes reading fail in the test above. Here it stops the writing before the first
  // value.
  store.keyOpens = false;
  EXPECT_FALSE(WriteSettings(store, NonDefaultSettings()));
  EXPECT_TRUE(store.writeLog.empty());
}

}  // namespace
