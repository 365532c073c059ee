// tidewisp: the wave as a display hack for the X screen-saver daemon.

#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/program_options.h"
#include "x11/hack_options.h"
#include "x11/hack_session.h"
#include "x11/hack_window.h"
#include "x11/stop_signals.h"
#include "x11/target_choice.h"
#include "x11/x_errors.h"

namespace {

int Draw(const HackOptions& options, const TargetChoice& choice) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "tidewisp: cannot open the display (is DISPLAY set?)\n";
    return 1;
  }
  // Installed before the first window request, so a protocol error from here on is recorded
  // instead of ending the process through Xlib's default handler.
  InstallXErrorHandlers();
  int status = 1;
  // Leaving this block destroys session, target and stop in that order, all before XCloseDisplay,
  // so their destructors run while the connection is open. A runtime_error thrown inside leaves
  // status at 1.
  try {
    const StopSignals stop;
    const HackWindow target = OpenHackWindow(display, choice);
    HackSession session(display, target, options, stop);
    status = session.Run();
  } catch (const std::runtime_error& error) {
    std::cerr << "tidewisp: " << error.what() << "\n";
  }
  XCloseDisplay(display);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  HackOptions options;
  TargetChoice choice;
  try {
    options = ParseHackOptions(ArgumentsOf(argc, argv));
    // Read once at start, before any thread exists.
    choice = ChooseTarget(options, std::getenv("XSCREENSAVER_WINDOW"));  // NOLINT(concurrency-mt-unsafe)
  } catch (const std::invalid_argument& error) {
    return RefuseCommandLine("tidewisp", "-", error);
  }
  // Help needs no display, but it comes after ChooseTarget: without -window-id, a malformed
  // XSCREENSAVER_WINDOW is refused first.
  if (options.help) {
    std::cout << HackUsage();
    return 0;
  }
  return Draw(options, choice);
}
