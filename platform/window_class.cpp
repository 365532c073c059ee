/*
 * Registers window classes, accepting one that already exists, and supplies the executable's
 * module handle.
 */
#include "platform/window_class.h"

bool RegisterWindowClass(const WNDCLASSEXA& windowClass) {
  if (RegisterClassExA(&windowClass) != 0) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }
