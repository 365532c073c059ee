#pragma once

#include <windows.h>

#include <vector>

// The rectangles of every monitor except the primary one, in virtual-screen coordinates and
// physical pixels (the process is per-monitor DPI aware), in the order the system lists them. A
// monitor left of or above the primary has negative coordinates. Empty with one monitor.
std::vector<RECT> SecondaryMonitorRects();
