// tidewisp: the wave full screen on every output of a Wayland session, or as a display hack for the
// X screen-saver daemon.

#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/program_options.h"
#include "hack/count_signal.h"
#include "hack/hack_options.h"
#include "hack/stop_signals.h"
#include "linux/display_choice.h"
#include "wayland/compositor_connection.h"
#include "wayland/saver_client.h"
#include "x11/hack_session.h"
#include "x11/hack_window.h"
#include "x11/target_choice.h"
#include "x11/x_errors.h"

namespace {

// Returns the exit status: the session's own, or 1 when the display cannot be opened or a
// runtime_error ends the run.
int DrawOnX11(const HackOptions& options, const TargetChoice& target, const DisplayChoice& choice) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "tidewisp: cannot open the X display (is DISPLAY set?); X11 because " << choice.why << "\n";
    return 1;
  }
  InstallXErrorHandlers();
  // Stays 1 unless Run returns, so the path through the catch block reports failure.
  int status = 1;
  try {
    const StopSignals stop;
    const HackWindow window = OpenHackWindow(display, target);
    // Declared last in the block, so it is destroyed first, while the window and the stop signals
    // it was given still exist.
    HackSession session(display, window, options, stop);
    status = session.Run();
  } catch (const std::runtime_error& error) {
    std::cerr << "tidewisp: " << error.what() << "\n";
  }
  // The session and window live inside the try block and are gone by now on both paths, so nothing
  // of theirs is left to use the closed display.
  XCloseDisplay(display);
  return status;
}

int DrawOnWayland(const HackOptions& options, const DisplayChoice& choice) {
  // Held outside the try block so that it outlives the client, which is given the raw connection.
  const CompositorConnection connection = ConnectToCompositor();
  if (!connection) {
    std::cerr << "tidewisp: cannot connect to the Wayland compositor " << CompositorName() << "; Wayland because "
              << choice.why << "\n";
    return 1;
  }
  try {
    const StopSignals stop;
    const CountSignal count;
    // Both signal objects are declared before the client and therefore outlive it.
    SaverClient client(connection.get(), options, stop, count);
    return client.Run();
  } catch (const std::runtime_error& error) {
    std::cerr << "tidewisp: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  HackOptions options;
  DisplayChoice choice;
  TargetChoice target;
  try {
    options = ParseHackOptions(ArgumentsOf(argc, argv));
    // Help is answered before the display is chosen, so it prints even beside options that exclude
    // each other, provided they parse.
    if (options.help) {
      std::cout << HackUsage();
      return 0;
    }
    // The environment is read once at start, before any thread exists.
    const char* daemonWindow = std::getenv("XSCREENSAVER_WINDOW");                          // NOLINT(concurrency-mt-unsafe)
    choice = ChooseDisplaySystem(options, {std::getenv("WAYLAND_DISPLAY"), daemonWindow});  // NOLINT(concurrency-mt-unsafe)
    // A target matters only on X11; for Wayland it keeps its default and is not passed on.
    if (choice.system == DisplaySystem::kX11) target = ChooseTarget(options, daemonWindow);
  } catch (const std::invalid_argument& error) {
    // Contradictory options found by the display choice end here, before any display is opened.
    return RefuseCommandLine("tidewisp", "-", error);
  }
  return choice.system == DisplaySystem::kWayland ? DrawOnWayland(options, choice) : DrawOnX11(options, target, choice);
}
