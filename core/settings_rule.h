#pragma once

#include "core/saver_settings.h"
#include "core/settings_store.h"

struct SettingsReading {
  TSaverSettings settings;  // defaults, replaced by every value read before the first failure
  bool complete = false;    // all eleven reads succeeded: only then may a reader apply its own steps
};

// The one reading rule of every reader: defaults first, then the values in canonical order, each
// replacing its default at once, stopping silently at the first failed read.
SettingsReading ReadSettings(SettingsStore& store);

// Writes all eleven values in canonical order, creating the key when missing; stops at the first
// write the system refuses. Returns true when all eleven were written.
[[nodiscard]] bool WriteSettings(SettingsStore& store, const TSaverSettings& settings);
