/*
 * Goes from a window to its monitor, that monitor's device name and its current mode, then turns
 * the rate into a duration.
 */
#include "platform/display_refresh.h"

namespace {

constexpr DWORD kAssumedHertz = 60;

DWORD RefreshHertzOf(HWND window) {
  MONITORINFOEXA monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor) == FALSE) return kAssumedHertz;
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (EnumDisplaySettingsA(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) == FALSE) return kAssumedHertz;
  return mode.dmDisplayFrequency > 1 ? mode.dmDisplayFrequency : kAssumedHertz;
}

}  // namespace

// Whole-number division drops the fraction: 60 Hz gives 16,666,666 ns.
std::chrono::nanoseconds RefreshIntervalOf(HWND window) {
  return std::chrono::nanoseconds(std::chrono::seconds(1)) / RefreshHertzOf(window);
}
