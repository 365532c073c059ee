#pragma once

#include <windows.h>

// Tells the system that a screen saver runs for the guard's life, and that it no longer runs when the
// guard goes (SPI_SETSCREENSAVERRUNNING; the user's profile is not touched).
class ScreenSaverRunning {
 public:
  ScreenSaverRunning() { Set(TRUE); }
  ~ScreenSaverRunning() { Set(FALSE); }
  ScreenSaverRunning(const ScreenSaverRunning&) = delete;
  ScreenSaverRunning& operator=(const ScreenSaverRunning&) = delete;

 private:
  static void Set(BOOL running) {
    UINT previous = 0;  // the call reports the state before; nothing depends on it
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, static_cast<UINT>(running), &previous, 0);
  }
};
