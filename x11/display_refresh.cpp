#include "x11/display_refresh.h"

#include <X11/extensions/Xrandr.h>

namespace {

constexpr short kAssumedHertz = 60;

short RefreshHertzOf(Display* display, Window window) {
  int eventBase = 0;
  int errorBase = 0;
  if (XRRQueryExtension(display, &eventBase, &errorBase) == False) return kAssumedHertz;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return kAssumedHertz;
  XRRScreenConfiguration* configuration = XRRGetScreenInfo(display, attributes.root);
  if (configuration == nullptr) return kAssumedHertz;
  const short hertz = XRRConfigCurrentRate(configuration);
  XRRFreeScreenConfigInfo(configuration);
  return hertz > 1 ? hertz : kAssumedHertz;
}

}  // namespace

std::chrono::nanoseconds RefreshIntervalOf(Display* display, Window window) {
  return std::chrono::nanoseconds(std::chrono::seconds(1)) / RefreshHertzOf(display, window);
}
