/*
 * Puts a C++ handler in front of a window's own procedure. The constructor registers Procedure
 * with the object's address as both id and reference data; Procedure turns that address back into
 * the object and falls through to DefSubclassProc when the handler gives no result.
 */
#include "platform/window_subclass.h"

#include <commctrl.h>

#include <exception>
#include <stdexcept>

#include "platform/uncaught_error.h"

namespace {

// One subclass of this kind per object; the object's address tells them apart.
UINT_PTR IdOf(const WindowSubclass* subclass) { return reinterpret_cast<UINT_PTR>(subclass); }

}  // namespace

WindowSubclass::WindowSubclass(HWND window, Handler handler) : window_(window), handler_(std::move(handler)) {
  if (!SetWindowSubclass(window_, Procedure, IdOf(this), reinterpret_cast<DWORD_PTR>(this))) {
    throw std::runtime_error("SetWindowSubclass failed");
  }
}

WindowSubclass::~WindowSubclass() {
  // The window may be destroyed before the object; Procedure has then already removed the subclass
  // at WM_NCDESTROY, and the handle names no window.
  if (IsWindow(window_)) RemoveWindowSubclass(window_, Procedure, IdOf(this));
}

LRESULT CALLBACK WindowSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR self) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, Procedure, id);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  // No C++ exception may unwind through the system's frames.
  try {
    if (const auto result = reinterpret_cast<WindowSubclass*>(self)->handler_(message, wParam, lParam)) return *result;
  } catch (...) {
    ReportUncaughtError(std::current_exception());
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
