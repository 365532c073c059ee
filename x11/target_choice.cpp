/*
 * Picks the drawing target by testing its sources in order of precedence, returning at the first
 * that applies.
 */
#include "x11/target_choice.h"

#include <stdexcept>
#include <string>

TargetChoice ChooseTarget(const HackOptions& options, const char* daemonWindow) {
  if (options.windowId) return {TargetChoice::Kind::kGivenWindow, *options.windowId};
  // A variable set to an empty string still reaches the parser.
  if (daemonWindow != nullptr) {
    const auto id = ParseWindowId(daemonWindow);
    if (!id) throw std::invalid_argument(std::string("XSCREENSAVER_WINDOW: '") + daemonWindow + "' is not a window id");
    return {TargetChoice::Kind::kGivenWindow, *id};
  }
  return {options.root ? TargetChoice::Kind::kRootWindow : TargetChoice::Kind::kOwnWindow, 0};
}
