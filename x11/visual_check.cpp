/*
 * Tests a visual's class and depth together, and turns a mismatch into an exception whose message
 * spells out both.
 */
#include "x11/visual_check.h"

#include <stdexcept>
#include <string>

namespace {

// Serves the error message only; a class outside X's six yields "unknown".
const char* ClassName(int visualClass) {
  switch (visualClass) {
    case StaticGray: return "StaticGray";
    case GrayScale: return "GrayScale";
    case StaticColor: return "StaticColor";
    case PseudoColor: return "PseudoColor";
    case TrueColor: return "TrueColor";
    case DirectColor: return "DirectColor";
    default: return "unknown";
  }
}

bool IsDrawableDepth(int depth) { return depth == 15 || depth == 16 || depth == 24 || depth == 30 || depth == 32; }

}  // namespace

void RequireDrawableVisual(const Visual* visual, int depth) {
  const bool colourByChannels = visual->c_class == TrueColor || visual->c_class == DirectColor;
  // Both tests must pass: TrueColor of depth 8 is refused for its depth, PseudoColor of depth 24
  // for its class.
  if (colourByChannels && IsDrawableDepth(depth)) return;
  throw std::runtime_error(std::string("the window's visual is ") + ClassName(visual->c_class) + " of depth " +
                           std::to_string(depth) +
                           "; tidewisp draws on TrueColor or DirectColor visuals of depth 15, 16, 24, 30 or 32");
}
