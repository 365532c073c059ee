#pragma once

#include <X11/Xlib.h>

// The program draws on TrueColor and DirectColor visuals of depth 15, 16, 24, 30 or 32, whose pixel
// values hold the colour channels themselves; on a visual that indexes a palette it would show
// wrong colours. Throws std::runtime_error naming the visual's class and depth otherwise.
void RequireDrawableVisual(const Visual* visual, int depth);
