/*
 * Runs ReadSettings and WriteSettings over a RegistrySettingsStore bound to a sandbox key. Tests
 * plant or inspect values through the sandbox, and kIntegerSettings pairs each value name with the
 * member it belongs to, so one loop covers all the integers. Reading follows a fixed order and
 * stops at the first value it cannot use, which leaves a mixture of stored values and defaults
 * that the failure table spells out.
 */
#include "platform/registry_settings_store.h"

#include <gtest/gtest.h>

#include "core/settings_rule.h"
#include "support/registry_sandbox.h"
#include "support/sample_settings.h"

namespace {

// The settings rule over Wine's real registry, one sandbox key per test.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  // Writes through the sandbox instead of the store, so reading is not checked against the store's
  // own writer.
  void StoreAll() {
    for (const IntegerSetting& setting : kIntegerSettings) {
      sandbox.SetDword(std::string(setting.name), stored.*setting.field);
    }
    sandbox.SetString("Drawing", stored.Drawing);
  }
  SettingsReading Read() { return ReadSettings(store); }

  // These must differ from TSaverSettings{}: where a field is equal in both, the checks cannot
  // tell a value that was read from a default that was kept.
  TSaverSettings stored = NonDefaultSettings();
  RegistrySandbox sandbox;
  // Built from sandbox.path(), so it has to stay declared after `sandbox`; members are initialised
  // in order of declaration.
  RegistrySettingsStore store{HKEY_CURRENT_USER, sandbox.path()};
};

TEST_F(RegistrySettingsTest, NoKeyGivesDefaultsAndCreatesNothing) {
  const SettingsReading reading = Read();
  EXPECT_FALSE(reading.complete);
  EXPECT_EQ(reading.settings, TSaverSettings{});
  EXPECT_FALSE(sandbox.Exists());
}

TEST_F(RegistrySettingsTest, EveryValuePresentIsReadCompletely) {
  StoreAll();
  const SettingsReading reading = Read();
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(reading.settings, stored);
}

struct FailureCase {
  const char* name;
  void (*spoil)(const RegistrySandbox&);
  int readUpTo;  // values in canonical order (Drawing the 11th) that keep their stored value
  bool complete;
  const char* drawing;  // nullptr: as stored
};

// With MaxFrq1 missing, readUpTo is 4: the integers at index 0 to 3 are as stored, while those
// from 4 on and Drawing keep their defaults. Drawing comes last and is judged differently: when
// missing it reads as empty text and the reading still counts as complete, but as a DWORD it is
// refused.
TEST_F(RegistrySettingsTest, ReadingStopsAtTheFirstUnreadableValue) {
  const FailureCase cases[] = {
      {"Speed missing", [](const RegistrySandbox& s) { RegDeleteKeyValueA(HKEY_CURRENT_USER, s.path().c_str(), "Speed"); }, 0, false, "Lines"},
      {"MaxFrq1 missing", [](const RegistrySandbox& s) { RegDeleteKeyValueA(HKEY_CURRENT_USER, s.path().c_str(), "MaxFrq1"); }, 4, false, "Lines"},
      {"NumPoints as a string", [](const RegistrySandbox& s) { s.SetString("NumPoints", "50"); }, 1, false, "Lines"},
      {"MaxDistY of 8 bytes", [](const RegistrySandbox& s) { s.SetQword("MaxDistY", 1000); }, 3, false, "Lines"},
      {"Drawing missing", [](const RegistrySandbox& s) { RegDeleteKeyValueA(HKEY_CURRENT_USER, s.path().c_str(), "Drawing"); }, 10, true, ""},
      {"Drawing as a DWORD", [](const RegistrySandbox& s) { s.SetDword("Drawing", 1); }, 10, false, "Lines"},
      {"Drawing with an embedded NUL", [](const RegistrySandbox& s) { s.SetString("Drawing", std::string("Poi\0nts", 7)); }, 10, true, "Poi"},
      {"Drawing expandable", [](const RegistrySandbox& s) { s.SetString("Drawing", "Points", REG_EXPAND_SZ); }, 10, true, "Points"},
  };
  const TSaverSettings defaults;
  for (const FailureCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Puts back what the previous case deleted or retyped, so each case has just one spoilt value.
    StoreAll();
    test.spoil(sandbox);

    const SettingsReading reading = Read();

    EXPECT_EQ(reading.complete, test.complete);
    for (std::size_t index = 0; index < kIntegerSettings.size(); ++index) {
      const IntegerSetting& setting = kIntegerSettings[index];
      SCOPED_TRACE(std::string(setting.name));
      const TSaverSettings& expected = static_cast<int>(index) < test.readUpTo ? stored : defaults;
      EXPECT_EQ(reading.settings.*setting.field, expected.*setting.field);
    }
    EXPECT_EQ(reading.settings.Drawing, test.drawing);
  }
}

TEST_F(RegistrySettingsTest, WriteStoresElevenValuesAndLeavesOthersAlone) {
  // Not one of the settings, so the write must leave it as it is.
  sandbox.SetString("Comment", "keep me");
  sandbox.SetDword("Speed", 99);
  TSaverSettings written = stored;
  written.Drawing = "Lines";
  ASSERT_TRUE(WriteSettings(store, written));

  for (const IntegerSetting& setting : kIntegerSettings) {
    SCOPED_TRACE(std::string(setting.name));
    EXPECT_EQ(sandbox.Dword(std::string(setting.name)), written.*setting.field);
  }
  const auto drawing = sandbox.Raw("Drawing");
  ASSERT_TRUE(drawing.has_value());
  EXPECT_EQ(drawing->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::string(drawing->bytes.begin(), drawing->bytes.end()), "Lines");  // 5 bytes, no NUL
  const auto comment = sandbox.Raw("Comment");
  ASSERT_TRUE(comment.has_value());
  EXPECT_EQ(std::string(comment->bytes.begin(), comment->bytes.end()), "keep me");
  EXPECT_EQ(Read().settings, written);
}

// A missing Drawing also reads as "" and complete, so only the raw value can show that an empty
// text is stored rather than left out.
TEST_F(RegistrySettingsTest, EmptyDrawingIsAStringValueWithNoData) {
  TSaverSettings written = stored;
  written.Drawing = "";
  ASSERT_TRUE(WriteSettings(store, written));
  const auto drawing = sandbox.Raw("Drawing");
  ASSERT_TRUE(drawing.has_value());
  EXPECT_EQ(drawing->type, static_cast<DWORD>(REG_SZ));
  EXPECT_TRUE(drawing->bytes.empty());
  const SettingsReading reading = Read();
  EXPECT_TRUE(reading.complete);
  EXPECT_EQ(reading.settings.Drawing, "");
}

}  // namespace
