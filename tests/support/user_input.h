#pragma once

#include <windows.h>

// Mouse input as the user makes it: through the system's input queue (SendInput), so that it reaches
// whatever window lies under the point, in whatever loop serves that window's thread. Points are in
// screen coordinates; any thread may call these.

inline void SendMouse(POINT point, DWORD flags) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute positions are 0 .. 65535 across the whole virtual screen.
  input.mi.dx = static_cast<LONG>((static_cast<long long>(point.x - left) * 65536 + width / 2) / width);
  input.mi.dy = static_cast<LONG>((static_cast<long long>(point.y - top) * 65536 + height / 2) / height);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  SendInput(1, &input, sizeof input);
}

inline void MoveMouseTo(POINT point) { SendMouse(point, 0); }

// The left button pressed and released at `point`.
inline void ClickAt(POINT point) {
  SendMouse(point, MOUSEEVENTF_LEFTDOWN);
  SendMouse(point, MOUSEEVENTF_LEFTUP);
}
