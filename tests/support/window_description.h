#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

// A window as a failure message names it: handle, title, class and whose it is, so that a window
// that took the front unexpectedly can be told apart from ours.
inline std::string DescribeWindow(HWND window) {
  if (window == nullptr) return "no window";
  char title[128] = {};
  char className[64] = {};
  GetWindowTextA(window, title, sizeof title);
  GetClassNameA(window, className, sizeof className);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  const std::string whose = process == GetCurrentProcessId() ? "this test program" : "process " + std::to_string(process);
  char handle[32] = {};
  std::snprintf(handle, sizeof handle, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
  return std::string(handle) + " \"" + title + "\" (class " + className + ", " + whose + ")";
}
