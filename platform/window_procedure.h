#pragma once

#include <windows.h>

#include <exception>

#include "platform/uncaught_error.h"

// The window procedure of a class whose windows each belong to a C++ object of type Owner.
//
// The object arrives as CreateWindowEx's creation parameter and is adopted at WM_NCCREATE. Messages
// that come before that (WM_GETMINMAXINFO does) get the default processing. At WM_NCDESTROY the
// object is detached first, so nothing reaches it afterwards. Owner provides:
//   void AttachHandle(HWND);  void DetachHandle();  LRESULT HandleMessage(UINT, WPARAM, LPARAM);
// No C++ exception may unwind through the system's frames: one that escapes a handler is reported
// to the uncaught-error handler here.
template <class Owner>
LRESULT CALLBACK OwnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    owner->AttachHandle(window);
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    owner->DetachHandle();
    return DefWindowProcA(window, message, wParam, lParam);
  }
  try {
    return owner->HandleMessage(message, wParam, lParam);
  } catch (...) {
    ReportUncaughtError(std::current_exception());
    return 0;
  }
}
