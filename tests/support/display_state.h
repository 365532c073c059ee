#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

// The system's display-state setting, spelled out as the system sends it.
constexpr GUID kConsoleDisplayStateSetting = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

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

inline void SendDisplayState(HWND window, DWORD state) { SendPowerSetting(window, kConsoleDisplayStateSetting, state); }

// Processor time this process has used, all its threads together, in seconds.
inline double ProcessorSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& time) {
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}
