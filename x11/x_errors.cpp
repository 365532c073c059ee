/*
 * Collects X errors in one process-wide record, written by the handlers and read by the query
 * functions. Errors arrive asynchronously, some time after the failing request, so XErrorTrap uses
 * XSync to settle which requests an error belongs to.
 */
#include "x11/x_errors.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct ErrorRecord {
  bool windowGone = false;
  std::string otherError;
  bool trapping = false;
  bool trapped = false;
};

ErrorRecord& Record() {
  static ErrorRecord record;
  return record;
}

int OnError(Display* display, XErrorEvent* event) {
  ErrorRecord& record = Record();
  // Tested first, so a BadDrawable from a trapped request does not count as the window being gone.
  if (record.trapping) {
    record.trapped = true;
  } else if (event->error_code == BadWindow || event->error_code == BadDrawable) {
    record.windowGone = true;
  } else if (record.otherError.empty()) {
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    record.otherError = std::string(text) + " (request " + std::to_string(event->request_code) + ")";
  }
  return 0;
}

// Xlib ends the process when this returns, so it never does.
[[noreturn]] int OnConnectionLost(Display*) {
  static const char kMessage[] = "tidewisp: lost the connection to the X server\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}

bool DrawingWindowGone() { return Record().windowGone; }

const std::string& OtherXError() { return Record().otherError; }

XErrorTrap::XErrorTrap(Display* display) : display_(display) {
  // Errors of earlier requests arrive here, while trapping is still off.
  XSync(display_, False);
  Record().trapping = true;
  Record().trapped = false;
}

XErrorTrap::~XErrorTrap() {
  // Late errors must arrive before the flag drops. One flag serves all traps, so they must not
  // nest.
  XSync(display_, False);
  Record().trapping = false;
}

bool XErrorTrap::Failed() {
  XSync(display_, False);
  return Record().trapped;
}
