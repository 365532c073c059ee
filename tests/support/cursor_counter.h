#pragma once

#include <windows.h>

// The system's cursor display counter for this thread's input queue (the cursor shows while it is 0
// or more), read through the value ShowCursor returns and left as it was.
inline int CursorDisplayCounter() {
  const int lowered = ShowCursor(FALSE);
  ShowCursor(TRUE);
  return lowered + 1;
}
