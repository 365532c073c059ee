#pragma once

#include <windows.h>

#include <functional>

// Sees the messages of a window someone else made, through the system's window subclassing: `after`
// is called with each message of the given kind once the window's own procedure has handled it.
// Removed on destruction, or when the window goes. Main thread only.
class WindowSubclass {
 public:
  // Throws std::runtime_error when the system refuses.
  WindowSubclass(HWND window, UINT message, std::function<void()> after);
  ~WindowSubclass();
  WindowSubclass(const WindowSubclass&) = delete;
  WindowSubclass& operator=(const WindowSubclass&) = delete;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);

  HWND window_;
  UINT message_;
  std::function<void()> after_;
};
