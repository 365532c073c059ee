#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

// A window's device context from GetDC (of the screen for a null window), released with ReleaseDC.
// Use it only on the thread that owns the window.
struct WindowDCHandle {
  HWND window = nullptr;
  HDC dc = nullptr;

  friend bool operator==(const WindowDCHandle&, const WindowDCHandle&) = default;
};

struct WindowDCTraits {
  using Handle = WindowDCHandle;
  static constexpr Handle Invalid() noexcept { return {}; }
  static void Close(Handle handle) noexcept { ReleaseDC(handle.window, handle.dc); }
};
using WindowDC = UniqueHandle<WindowDCTraits>;

// Empty when the system refuses (a window that no longer exists).
inline WindowDC GetDCOf(HWND window) {
  const HDC dc = GetDC(window);
  return dc != nullptr ? WindowDC({window, dc}) : WindowDC();
}
