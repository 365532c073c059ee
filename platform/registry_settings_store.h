#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/settings_store.h"

// The settings store in the registry: one key under `root`, opened for reading and writing.
class RegistrySettingsStore final : public SettingsStore {
 public:
  RegistrySettingsStore(HKEY root, std::string_view path) : root_(root), path_(path) {}

  std::unique_ptr<SettingsKey> OpenExisting() override;
  std::unique_ptr<SettingsKey> OpenOrCreate() override;

 private:
  HKEY root_;
  std::string path_;
};

// The current user's settings key.
RegistrySettingsStore UserSettingsStore();
