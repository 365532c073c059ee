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

// Destroys the window `owner` holds while the owner still holds it: the messages DestroyWindow sends
// on the way (WM_NCACTIVATE, WM_ACTIVATE, WM_WINDOWPOSCHANGED, WM_DESTROY) reach the window's object
// with its handle. For objects whose window procedure lets go of the handle at WM_NCDESTROY.
inline void DestroyOwnedWindow(UniqueWindow& owner) noexcept {
  if (!owner) return;
  WindowTraits::Close(owner.get());
  static_cast<void>(owner.release());  // gone now, whether or not the procedure let go of it
}
