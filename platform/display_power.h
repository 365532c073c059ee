#pragma once

#include <windows.h>

#include <optional>

// Whether the display is lit. A dimmed display still shows the picture and counts as on.
enum class DisplayPower { kOff, kOn };

// Has the system tell `window` (with WM_POWERBROADCAST) when the display goes off and comes back, for
// as long as the object lives: from Windows 8 on the display of the window's own session
// (GUID_SESSION_DISPLAY_STATUS, else GUID_CONSOLE_DISPLAY_STATE where that is refused),
// GUID_MONITOR_POWER_ON before it. The registration is looked up by name, so a system without it
// still runs the saver, only never told.
class DisplayPowerNotifications {
 public:
  explicit DisplayPowerNotifications(HWND window);
  ~DisplayPowerNotifications();
  DisplayPowerNotifications(const DisplayPowerNotifications&) = delete;
  DisplayPowerNotifications& operator=(const DisplayPowerNotifications&) = delete;

 private:
  void* registration_ = nullptr;  // HPOWERNOTIFY; none when the system refused or lacks the call
};

// What a window message says about the display: the state a display-state notification carries,
// else nothing (any other message, setting or data).
std::optional<DisplayPower> DisplayPowerIn(UINT message, WPARAM wParam, LPARAM lParam);
