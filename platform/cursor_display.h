#pragma once

#include <windows.h>

// Scoped steps of the system's cursor display counter (the cursor shows while it is 0 or more). Each
// guard moves the counter one step when it is made and one step back when it goes, so every way out
// of a scope, an error included, leaves the counter where it was.

// One step down (ShowCursor(FALSE)) for the guard's life.
class HiddenCursor {
 public:
  HiddenCursor() { ShowCursor(FALSE); }
  ~HiddenCursor() { ShowCursor(TRUE); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;
};

// One step up (ShowCursor(TRUE)) for the guard's life: the cursor shown over a hidden one while, for
// instance, the system's password dialog asks.
class ShownCursor {
 public:
  ShownCursor() { ShowCursor(TRUE); }
  ~ShownCursor() { ShowCursor(FALSE); }
  ShownCursor(const ShownCursor&) = delete;
  ShownCursor& operator=(const ShownCursor&) = delete;
};
