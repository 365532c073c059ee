#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "support/message_pump.h"
#include "support/saver_process.h"

// The saver's windows as another program finds and reaches them.

inline constexpr const char* kFullScreenCaption = "Full Screen - Screen Saver Window ";

inline bool Running(const SaverProcess& saver) { return WaitForSingleObject(saver.handle(), 0) == WAIT_TIMEOUT; }

// A visible top-level window of the process `processId` of the given class, or null.
inline HWND VisibleWindowOfProcess(DWORD processId, const char* className) {
  struct Search {
    DWORD process;
    const char* className;
    HWND found;
  } search{processId, className, nullptr};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(parameter);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (process != s.process || !IsWindowVisible(window) || std::string(name) != s.className) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The saver's full-screen window on the primary screen once it appears (serving this thread's
// messages meanwhile); null when the saver ended first or none came within 30 s.
inline HWND WaitForFullScreenWindow(const SaverProcess& saver) {
  HWND window = nullptr;
  PumpMessagesUntil([&] {
    window = FindWindowA(nullptr, kFullScreenCaption);
    return window != nullptr || !Running(saver);
  }, std::chrono::seconds(30));
  return window;
}

// Sends `message` with a point inside the window, as input from another process arrives.
inline LRESULT SendFrom(HWND window, UINT message, WPARAM wParam = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(window, message, wParam, MAKELPARAM(40, 40), SMTO_ABORTIFHUNG, 5000, &result);
  return static_cast<LRESULT>(result);
}
