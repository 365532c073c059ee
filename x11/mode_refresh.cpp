/*
 * Divides the pixel clock by the pixels of one refresh: 148500000 over 2200 by 1125 gives 60.
 */
#include "x11/mode_refresh.h"

std::optional<double> ModeRefreshHertz(const ModeTiming& mode) {
  if (mode.pixelClock == 0 || mode.totalWidth == 0 || mode.totalHeight == 0) return std::nullopt;
  double lines = mode.totalHeight;
  if (mode.doubleScanned) lines *= 2;
  if (mode.interlaced) lines /= 2;
  return static_cast<double>(mode.pixelClock) / (static_cast<double>(mode.totalWidth) * lines);
}
