#pragma once

#include <optional>

// A display mode's timing as RandR reports it.
struct ModeTiming {
  unsigned long pixelClock = 0;  // hertz
  unsigned int totalWidth = 0;   // pixels a line, blanking included
  unsigned int totalHeight = 0;  // lines a frame, blanking included
  bool interlaced = false;
  bool doubleScanned = false;
};

// The refresh rate a display mode gives, in hertz: its pixel clock over the pixels of a whole frame,
// doubled for an interlaced mode (a field a refresh) and halved for a double-scanned one. Nothing
// for a mode without a clock or a frame size (virtual servers report such modes).
std::optional<double> ModeRefreshHertz(const ModeTiming& mode);
