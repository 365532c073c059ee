/*
 * Picks X11 or Wayland from the options and environment, together with the reason for the choice.
 * Explicit options are examined first, then WAYLAND_DISPLAY, and last the signs of the daemon,
 * which can still turn the choice to X11.
 */
#include "linux/display_choice.h"

#include <stdexcept>

namespace {

// An empty variable counts as unset.
bool IsSet(const char* variable) { return variable != nullptr && *variable != '\0'; }

// The first sign that the X screen-saver daemon started the program; empty when there is none.
std::string DaemonSign(const HackOptions& options, const DisplayEnvironment& environment) {
  if (options.windowId) return "-window-id was given";
  if (options.root) return "-root was given";
  if (environment.daemonWindow != nullptr) return "XSCREENSAVER_WINDOW is set";
  return "";
}

}  // namespace

DisplayChoice ChooseDisplaySystem(const HackOptions& options, const DisplayEnvironment& environment) {
  if (options.wayland) {
    if (options.x11) throw std::invalid_argument("-wayland and -x11 exclude each other");
    if (options.windowId || options.root) {
      // With both options given, the message names only -root.
      throw std::invalid_argument(std::string(options.root ? "-root" : "-window-id") + ": an X11 option, not for -wayland");
    }
    return {DisplaySystem::kWayland, "-wayland was given"};
  }
  if (options.x11) return {DisplaySystem::kX11, "-x11 was given"};
  if (!IsSet(environment.waylandDisplay)) return {DisplaySystem::kX11, "WAYLAND_DISPLAY is not set"};
  // Reached only with WAYLAND_DISPLAY set and neither display option given; a non-empty sign
  // doubles as the reason reported.
  const std::string sign = DaemonSign(options, environment);
  if (!sign.empty()) return {DisplaySystem::kX11, sign};
  return {DisplaySystem::kWayland, "WAYLAND_DISPLAY is set"};
}
