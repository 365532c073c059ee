#pragma once

#include <X11/Xlib.h>

#include <string>

// Xlib reports protocol errors and a lost connection through process-wide handlers; these record
// them for the frame loop instead of ending the process.

// Installs both handlers. A lost connection ends the process at once with status 1 and a message.
void InstallXErrorHandlers();

// A BadWindow or BadDrawable arrived: the window drawn on was destroyed under the program, which
// is how a display hack is told to stop.
bool DrawingWindowGone();

// The text of the first other error, empty when there was none.
const std::string& OtherXError();

// Catches the errors of the requests made while it lives instead of reporting them, for calls
// that may fail by design (attaching shared memory to a server that cannot see it).
class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Waits for the server to handle the requests so far; true when any of them failed.
  bool Failed();

 private:
  Display* display_;
};
