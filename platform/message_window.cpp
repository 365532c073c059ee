/*
 * Passes the messages of an undisplayed window to a callback. The constructor registers the class
 * and creates the window with `this`, and HandleMessage falls back to DefWindowProcA when the
 * callback gives no result.
 */
#include "platform/message_window.h"

#include <stdexcept>

#include "platform/window_class.h"
#include "platform/window_procedure.h"

namespace {

constexpr const char* kClassName = "TidewispMessageWindow";

void RegisterMessageWindowClass() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = OwnedWindowProc<MessageWindow>;
  windowClass.hInstance = ProgramInstance();
  windowClass.lpszClassName = kClassName;
  if (!RegisterWindowClass(windowClass)) throw std::runtime_error("Cannot register the message window class.");
}

}  // namespace

// The handler is stored before the window is created, since CreateWindowExA sends messages before
// it returns; a handler that answered WM_NCCREATE with 0 would make the creation fail.
MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler)) {
  RegisterMessageWindowClass();
  if (CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ProgramInstance(), this) == nullptr) {
    throw std::runtime_error("Cannot create a message window.");
  }
}

// The window goes first, while the handler its last messages may reach still exists.
MessageWindow::~MessageWindow() { DestroyOwnedWindow(window_); }

LRESULT MessageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto result = handler_(message, wParam, lParam)) return *result;
  return DefWindowProcA(Handle(), message, wParam, lParam);
}
