#pragma once

#include <windows.h>

// A window that takes no input for the guard's life (the owner of an open dialog). When the guard
// goes the window takes input again and is brought to the front, so the user is back where the
// dialog was opened from however it closed.
class DisabledWindow {
 public:
  explicit DisabledWindow(HWND window) : window_(window) { EnableWindow(window_, FALSE); }
  ~DisabledWindow() {
    EnableWindow(window_, TRUE);
    SetForegroundWindow(window_);
  }
  DisabledWindow(const DisabledWindow&) = delete;
  DisabledWindow& operator=(const DisabledWindow&) = delete;

 private:
  HWND window_;
};
