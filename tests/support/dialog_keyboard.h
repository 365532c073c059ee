#pragma once

#include <windows.h>

#include <string_view>

#include "platform/form.h"

// Serves this thread's queue until it is empty, the way the main loop does: `form` takes its
// dialog keys first.
inline void ServeMessages(Form& form) {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (form.PreTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Queues a key press and release for `target` as the keyboard would (the window with the focus).
inline void PostKey(HWND target, UINT key) {
  const auto scanCode = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(target, WM_KEYDOWN, key, 1 | scanCode);
  PostMessageA(target, WM_KEYUP, key, 1 | scanCode | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// The same with Alt held (Alt+F4, for one).
inline void PostAltKey(HWND target, UINT key) {
  const auto scanCode = static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM altDown = LPARAM{1} << 29;
  PostMessageA(target, WM_SYSKEYDOWN, key, 1 | scanCode | altDown);
  PostMessageA(target, WM_SYSKEYUP, key, 1 | scanCode | altDown | (LPARAM{1} << 30) | (LPARAM{1} << 31));
}

// Presses `key` on the window with the focus and serves the queue.
inline void Press(Form& form, UINT key) {
  PostKey(GetFocus(), key);
  ServeMessages(form);
}

// Types `text` one character at a time into the window with the focus, serving the queue after
// each character as a user's typing would be served.
inline void Type(Form& form, std::string_view text) {
  for (const char c : text) {
    PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(c), 1);
    ServeMessages(form);
  }
}

// A mouse click on a button: it takes the focus on the press (the focused field is left first) and
// reports the click on the release.
inline void Click(Form& form, HWND button) {
  SendMessageA(button, BM_CLICK, 0, 0);
  ServeMessages(form);
}
