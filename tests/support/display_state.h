#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

// The system's display-state settings, spelled out as the system sends them: the display of the
// receiver's session, the console's, and the monitor's power before Windows 8.
constexpr GUID kSessionDisplayStatusSetting = {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};
constexpr GUID kConsoleDisplayStateSetting = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kMonitorPowerOnSetting = {0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

// Sends `window` the notification the system sends when a power setting changes: WM_POWERBROADCAST
// with PBT_POWERSETTINGCHANGE and the setting's identifier and data (for the display state 0 off,
// 1 on, 2 dimmed) in one block.
inline void SendPowerSetting(HWND window, const GUID& setting, DWORD state) {
  std::vector<std::byte> block(offsetof(POWERBROADCAST_SETTING, Data) + sizeof state);
  auto* header = reinterpret_cast<POWERBROADCAST_SETTING*>(block.data());
  header->PowerSetting = setting;
  header->DataLength = sizeof state;
  std::memcpy(header->Data, &state, sizeof state);
  SendMessageA(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(header));
}


// Processor time this process has used, all its threads together, in seconds.
inline double ProcessorSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& time) {
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}
