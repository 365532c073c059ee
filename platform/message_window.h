#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/unique_window.h"

// A hidden message-only window of the main thread, for work that arrives as messages (posted calls,
// timer ticks). Its messages are served by every message loop of the thread, modal ones included.
// The window is destroyed with the object. Neither copyable nor movable: the window points at it.
class MessageWindow {
 public:
  // Returns a result for the messages it handles; nullopt gives the default processing.
  using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

  explicit MessageWindow(Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND Handle() const { return window_.get(); }

  // Used by the window procedure.
  void AttachHandle(HWND window) { window_.reset(window); }
  void DetachHandle() { static_cast<void>(window_.release()); }  // the window is going already
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  Handler handler_;
  UniqueWindow window_;
};
