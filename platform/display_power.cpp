#include "platform/display_power.h"

#include <versionhelpers.h>

#include <cstring>

namespace {

// The system's setting identifiers, spelled out: their DEFINE_GUID symbols need a library of their own.
constexpr GUID kSessionDisplayStatus = {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kMonitorPowerOn = {0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

using RegisterFunction = void*(WINAPI*)(HANDLE recipient, const GUID* setting, DWORD flags);
using UnregisterFunction = BOOL(WINAPI*)(void* registration);

// user32 is loaded in every program with windows: no reference of our own is needed. Null when the
// system lacks the function.
template <typename FunctionPointer>
FunctionPointer User32Entry(const char* name) {
  const HMODULE user32 = GetModuleHandleA("user32.dll");
  if (user32 == nullptr) return nullptr;
  // Through void(*)(), the one function type that casts to any other without a warning.
  return reinterpret_cast<FunctionPointer>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

DisplayPowerNotifications::DisplayPowerNotifications(HWND window) {
  const auto registerFor = User32Entry<RegisterFunction>("RegisterPowerSettingNotification");
  if (registerFor == nullptr) return;
  if (!IsWindows8OrGreater()) {
    registration_ = registerFor(window, &kMonitorPowerOn, DEVICE_NOTIFY_WINDOW_HANDLE);
    return;
  }
  // The display of this session: a saver in a remote session goes on while the console's is off.
  registration_ = registerFor(window, &kSessionDisplayStatus, DEVICE_NOTIFY_WINDOW_HANDLE);
  if (registration_ == nullptr) registration_ = registerFor(window, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

DisplayPowerNotifications::~DisplayPowerNotifications() {
  if (registration_ == nullptr) return;
  const auto unregister = User32Entry<UnregisterFunction>("UnregisterPowerSettingNotification");
  if (unregister != nullptr) unregister(registration_);
}

std::optional<DisplayPower> DisplayPowerIn(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_POWERBROADCAST || wParam != PBT_POWERSETTINGCHANGE || lParam == 0) return std::nullopt;
  const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
  if (!SameGuid(setting->PowerSetting, kSessionDisplayStatus) && !SameGuid(setting->PowerSetting, kConsoleDisplayState) &&
      !SameGuid(setting->PowerSetting, kMonitorPowerOn)) {
    return std::nullopt;
  }
  if (setting->DataLength != sizeof(DWORD)) return std::nullopt;
  DWORD state = 0;
  std::memcpy(&state, setting->Data, sizeof state);
  switch (state) {
    case 0:
      return DisplayPower::kOff;
    case 1:  // on
    case 2:  // dimmed (only the display-state settings of Windows 8 and later say so)
      return DisplayPower::kOn;
    default:
      return std::nullopt;
  }
}
