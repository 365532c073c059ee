#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "support/message_pump.h"
#include "support/saver_process.h"

// The saver's windows as another program finds and reaches them.

inline constexpr const char* kFullScreenCaption = "Full Screen - Screen Saver Window ";

inline bool Running(const SaverProcess& saver) { return WaitForSingleObject(saver.handle(), 0) == WAIT_TIMEOUT; }

struct ProcessWindowSearch {
  DWORD process;
  const char* className;
  HWND found;
};

// EnumWindows' callback: a function of the system's calling convention (a lambda converts to a
// function pointer of the default one only, which differs on 32-bit Windows).
inline BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<ProcessWindowSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (process != search.process || !IsWindowVisible(window) || std::string(name) != search.className) return TRUE;
  search.found = window;
  return FALSE;
}

// A visible top-level window of the process `processId` of the given class, or null.
inline HWND VisibleWindowOfProcess(DWORD processId, const char* className) {
  ProcessWindowSearch search{processId, className, nullptr};
  EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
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
