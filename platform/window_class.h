#pragma once

#include <windows.h>

// Registers a window class of this module; registering the same class again is not an error.
// Returns false when the system refused it for another reason.
bool RegisterWindowClass(const WNDCLASSEXA& windowClass);

// The module instance of the program (the executable, also when this code runs in a test program).
HINSTANCE ProgramInstance();
