/*
 * Keeps a benchmark's settings in a registry key named after the process id, so that benchmarks
 * running at once do not share one, and builds a case's settings from a preset.
 */
#include "bench/bench_settings_key.h"

#include <windows.h>

#include <stdexcept>

#include "core/presets.h"
#include "core/settings_rule.h"
#include "wave/frame_delay.h"

namespace {

std::string OwnKeyPath() { return "Software\\TidewispBench\\" + std::to_string(GetCurrentProcessId()); }

}  // namespace

// path_ is declared before store_, so it is already filled when store_ is built from it.
BenchSettingsKey::BenchSettingsKey(const TSaverSettings& settings)
    : path_(OwnKeyPath()), store_(HKEY_CURRENT_USER, path_) {
  RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());  // a key left by an earlier process of the same id
  if (!WriteSettings(store_, settings)) throw std::runtime_error("Cannot store the benchmark's settings.");
  const SettingsReading reading = ReadSettings(store_);
  if (!reading.complete || !(reading.settings == settings)) {
    throw std::runtime_error("The benchmark's settings do not read back as written.");
  }
}

BenchSettingsKey::~BenchSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }

TSaverSettings FastPresetSettings(const char* presetName) {
  const TPreset* preset = PresetNamed(presetName);
  if (preset == nullptr) throw std::invalid_argument(std::string("No preset named ") + presetName);
  TSaverSettings settings = WithPreset(TSaverSettings{}, *preset);
  // Set after the preset is applied, so 5 stands whatever speed the settings held before.
  settings.Speed = 5;
  if (FrameDelay(SettingsReading{settings, true}) != 0) throw std::logic_error("Speed 5 must mean no pause.");
  return settings;
}
