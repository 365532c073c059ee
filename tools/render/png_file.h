#pragma once

#include <string>

#include "wave/pixel_surface.h"

// Writes a picture of DIB pixels (0x00RRGGBB) as an 8-bit RGB PNG. Returns false, with the reason
// in `error`, when it cannot.
bool WritePng(const std::string& path, const PixelSurface& picture, std::string& error);
