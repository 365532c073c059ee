/*
 * Settles which window is drawn on: a new one, the root window, or one given by id that is first
 * checked with the server. The result's own flag and deleteWindow atom let HackSession recognise a
 * close request, which it obeys only for an own window.
 */
#include "x11/hack_window.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "x11/x_errors.h"

namespace {

constexpr unsigned kOwnWidth = 1024;
constexpr unsigned kOwnHeight = 768;

HackWindow MakeOwnWindow(Display* display) {
  const int screen = DefaultScreen(display);
  HackWindow made;
  made.own = true;
  made.window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kOwnWidth, kOwnHeight, 0,
                                    BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, made.window, "Tidewisp");
  made.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // Without this the window manager would cut the connection on closing instead of sending the
  // ClientMessage that HackSession waits for.
  XSetWMProtocols(display, made.window, &made.deleteWindow, 1);
  XMapWindow(display, made.window);
  return made;
}

std::string Hex(Window window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window);
  return text;
}

}  // namespace

HackWindow OpenHackWindow(Display* display, const TargetChoice& choice) {
  switch (choice.kind) {
    case TargetChoice::Kind::kOwnWindow:
      return MakeOwnWindow(display);
    case TargetChoice::Kind::kRootWindow:
      return HackWindow{DefaultRootWindow(display), false, 0};
    case TargetChoice::Kind::kGivenWindow:
      break;
  }
  const Window window = choice.windowId;
  // Has to be in place before the query: Xlib's default handler ends the process on BadWindow.
  XErrorTrap trap(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || trap.Failed()) {
    throw std::runtime_error("there is no window " + Hex(window));
  }
  return HackWindow{window, false, 0};
}
