#include "platform/window_subclass.h"

#include <commctrl.h>

#include <stdexcept>

namespace {

// One subclass of this kind per object; the object's address tells them apart.
UINT_PTR IdOf(const WindowSubclass* subclass) { return reinterpret_cast<UINT_PTR>(subclass); }

}  // namespace

WindowSubclass::WindowSubclass(HWND window, UINT message, std::function<void()> after)
    : window_(window), message_(message), after_(std::move(after)) {
  if (!SetWindowSubclass(window_, Procedure, IdOf(this), reinterpret_cast<DWORD_PTR>(this))) {
    throw std::runtime_error("SetWindowSubclass failed");
  }
}

WindowSubclass::~WindowSubclass() {
  if (IsWindow(window_)) RemoveWindowSubclass(window_, Procedure, IdOf(this));
}

LRESULT CALLBACK WindowSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR self) {
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, Procedure, id);
  } else {
    auto* subclass = reinterpret_cast<WindowSubclass*>(self);
    if (message == subclass->message_) subclass->after_();
  }
  return result;
}
