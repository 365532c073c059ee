#pragma once

#include <windows.h>

#include "platform/gdi_object.h"

// A font of the face `face` whose characters are `characterHeight` pixels high (the height
// without the internal leading, as font sizes count it). Throws when the system refuses.
GdiObject<HFONT> CreatePixelFont(const char* face, int characterHeight);
