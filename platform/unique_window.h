#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

// A window of ours, destroyed with DestroyWindow when it goes (unless its parent has taken it
// already). Use it only on the thread that made the window.
struct WindowTraits {
  using Handle = HWND;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle window) noexcept {
    if (IsWindow(window)) DestroyWindow(window);
  }
};
using UniqueWindow = UniqueHandle<WindowTraits>;
