#pragma once

#include <windows.h>

#include <functional>
#include <optional>

// What every full-screen saver window (the primary screen's and each other monitor's) shares.

// Borderless and top-most.
inline constexpr DWORD kSaverWindowStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
inline constexpr DWORD kSaverWindowExStyle = WS_EX_TOPMOST;

// The messages answered alike: the system's request to start a saver is answered as handled, any key
// (system keys too: Alt+F4 must not close a window by itself) is an attempt to close, and the
// background is never erased (the animation covers it). Anything else gives nullopt.
std::optional<LRESULT> AnswerSaverWindowMessage(UINT message, WPARAM wParam, const std::function<void()>& attemptClose);
