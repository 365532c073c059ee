#pragma once

#include <windows.h>

#include <chrono>

// How long the monitor that shows most of `window` keeps one picture: the inverse of its refresh
// rate, from the system's display settings; 60 Hz when the system reports none (a rate of 0 or 1
// means "the hardware's default").
std::chrono::nanoseconds RefreshIntervalOf(HWND window);
