#pragma once

#include <windows.h>

#include <functional>
#include <optional>

// Takes a window's messages before its own procedure does, through the system's window subclassing
// (several subclasses of one window can come and go in any order). The handler answers a message by
// returning its result, which the window's own procedure then never sees; nullopt hands the message
// on unchanged. An error the handler throws goes to the uncaught-error handler, as one from a window
// procedure does, and the message is answered with 0. Removed on destruction, or when the window
// goes. Main thread only.
//
// SetWindowSubclass is exported by name from version 6 of the common controls, which the program's
// manifest selects (and from Wine's, whichever version a program asks for).
class WindowSubclass {
 public:
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

  // Throws std::runtime_error when the system refuses.
  WindowSubclass(HWND window, Handler handler);
  ~WindowSubclass();
  WindowSubclass(const WindowSubclass&) = delete;
  WindowSubclass& operator=(const WindowSubclass&) = delete;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);

  HWND window_;
  Handler handler_;
};
