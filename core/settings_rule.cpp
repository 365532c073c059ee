/*
 * Moves the settings between a TSaverSettings and the store. Reading and writing both walk
 * kIntegerSettings and end with the drawing text, so they share one order, and both give up at the
 * first failure.
 */
#include "core/settings_rule.h"

namespace {

// Returns true when all eleven reads succeeded.
bool ReadAll(SettingsKey& key, TSaverSettings& settings) {
  for (const IntegerSetting& setting : kIntegerSettings) {
    const auto value = key.ReadInteger(setting.name);
    if (!value) return false;
    settings.*setting.field = *value;
  }
  auto drawing = key.ReadText(kDrawingValueName);
  if (!drawing) return false;
  settings.Drawing = std::move(*drawing);
  return true;
}

}  // namespace

SettingsReading ReadSettings(SettingsStore& store) {
  SettingsReading reading;
  if (const auto key = store.OpenExisting()) reading.complete = ReadAll(*key, reading.settings);
  return reading;
}

bool WriteSettings(SettingsStore& store, const TSaverSettings& settings) {
  const auto key = store.OpenOrCreate();
  if (!key) return false;
  for (const IntegerSetting& setting : kIntegerSettings) {
    // A refused write leaves the values before it in the key; nothing is rolled back.
    if (!key->WriteInteger(setting.name, settings.*setting.field)) return false;
  }
  return key->WriteText(kDrawingValueName, settings.Drawing);
}
