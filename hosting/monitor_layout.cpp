/*
 * Collects the rectangles of all non-primary monitors: the enumeration calls back once per
 * monitor, and the callback reaches the caller's vector through the LPARAM.
 */
#include "hosting/monitor_layout.h"

namespace {

BOOL CALLBACK CollectSecondary(HMONITOR monitor, HDC, LPRECT, LPARAM parameter) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info) != FALSE && (info.dwFlags & MONITORINFOF_PRIMARY) == 0) {
    reinterpret_cast<std::vector<RECT>*>(parameter)->push_back(info.rcMonitor);
  }
  // TRUE keeps the enumeration going, even past a monitor whose information could not be read.
  return TRUE;
}

}  // namespace

std::vector<RECT> SecondaryMonitorRects() {
  std::vector<RECT> rects;
  EnumDisplayMonitors(nullptr, nullptr, CollectSecondary, reinterpret_cast<LPARAM>(&rects));
  return rects;
}
