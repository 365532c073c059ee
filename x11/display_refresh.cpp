/*
 * Finds how long one display refresh lasts for the monitor showing a window. The window's centre
 * is translated to root coordinates, the CRTC containing that point gives a mode id, and the id is
 * looked up in the screen's mode list for its timing. Whatever fails on the way, the answer falls
 * back to an assumed rate, so callers get an interval in any case. Nothing is cached: each call
 * asks the X server again.
 */
#include "x11/display_refresh.h"

#include <X11/extensions/Xrandr.h>

#include <memory>
#include <optional>

#include "x11/mode_refresh.h"

namespace {

constexpr double kAssumedHertz = 60;

// As unique_ptr deleters, these free Xrandr's replies on every return path and are not run for
// null.
struct ResourcesFree {
  void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
struct CrtcInfoFree {
  void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};
using ScreenResources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcInfoFree>;

bool HasCurrentResources(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // The extension must be known to exist before its version is asked for.
  if (XRRQueryExtension(display, &eventBase, &errorBase) == False) return false;
  if (XRRQueryVersion(display, &major, &minor) == 0) return false;
  return major > 1 || (major == 1 && minor >= 3);  // XRRGetScreenResourcesCurrent came with 1.3
}

// Where the window's centre lies on its root window.
bool CentreOnRoot(Display* display, Window window, Window& root, int& x, int& y) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  root = attributes.root;
  Window child = 0;
  return XTranslateCoordinates(display, window, root, attributes.width / 2, attributes.height / 2, &x, &y, &child) !=
         False;
}

// The right and bottom edges are excluded, so neighbours do not overlap: with two 1920-wide
// monitors side by side, x = 1920 lies on the second only.
bool Contains(const XRRCrtcInfo& crtc, int x, int y) {
  return x >= crtc.x && y >= crtc.y && x < crtc.x + static_cast<int>(crtc.width) &&
         y < crtc.y + static_cast<int>(crtc.height);
}

// The mode of the lit CRTC under (x, y), else of the first lit one; None when no CRTC is lit.
RRMode ModeAt(Display* display, const XRRScreenResources& resources, int x, int y) {
  RRMode first = None;
  for (int i = 0; i < resources.ncrtc; ++i) {
    const CrtcInfo crtc(XRRGetCrtcInfo(display, const_cast<XRRScreenResources*>(&resources), resources.crtcs[i]));
    // A CRTC without a mode is switched off; one whose information cannot be read is skipped too.
    if (crtc == nullptr || crtc->mode == None) continue;
    if (Contains(*crtc, x, y)) return crtc->mode;
    if (first == None) first = crtc->mode;
  }
  return first;
}

double RefreshHertzOf(Display* display, Window window) {
  if (!HasCurrentResources(display)) return kAssumedHertz;
  Window root = 0;
  int x = 0;
  int y = 0;
  if (!CentreOnRoot(display, window, root, x, y)) return kAssumedHertz;
  const ScreenResources resources(XRRGetScreenResourcesCurrent(display, root));
  if (resources == nullptr) return kAssumedHertz;
  // When this is None, no listed mode matches and the loop ends in the assumed rate.
  const RRMode mode = ModeAt(display, *resources, x, y);
  for (int i = 0; i < resources->nmode; ++i) {
    if (resources->modes[i].id != mode) continue;
    const XRRModeInfo& info = resources->modes[i];
    const std::optional<double> hertz = ModeRefreshHertz(ModeTiming{info.dotClock, info.hTotal, info.vTotal,
                                                                    (info.modeFlags & RR_Interlace) != 0,
                                                                    (info.modeFlags & RR_DoubleScan) != 0});
    // A rate that is missing or not above 1 is passed over, which also keeps the caller's division
    // away from zero and the interval under a second.
    if (hertz && *hertz > 1) return *hertz;
  }
  return kAssumedHertz;
}

}  // namespace

// The fraction is cut off: 60 Hz gives 16666666 ns.
std::chrono::nanoseconds RefreshIntervalOf(Display* display, Window window) {
  return std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / RefreshHertzOf(display, window)));
}
