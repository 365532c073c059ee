#pragma once

#include <string>

#include "platform/registry_settings_store.h"
#include "core/saver_settings.h"

// A settings key of this process's own under HKEY_CURRENT_USER holding `settings` (all eleven values,
// written by the product's writer and read back by its reader), removed again on destruction. The
// user's own settings are never touched.
class BenchSettingsKey {
 public:
  // Throws std::runtime_error when the values cannot be stored or do not read back whole.
  explicit BenchSettingsKey(const TSaverSettings& settings);
  ~BenchSettingsKey();
  BenchSettingsKey(const BenchSettingsKey&) = delete;
  BenchSettingsKey& operator=(const BenchSettingsKey&) = delete;

  SettingsStore& Store() { return store_; }

 private:
  std::string path_;
  RegistrySettingsStore store_;
};

// The settings of a case: the preset's ten values at speed 5 (no pause between frames).
TSaverSettings FastPresetSettings(const char* presetName);
