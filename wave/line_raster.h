#pragma once

#include <cstdint>

#include "core/canvas_types.h"
#include "wave/dirty_tiles.h"
#include "wave/pixel_surface.h"

// Paints the line from `from` to `to` with `pixel` exactly as GDI's LineTo does with a solid
// 1-pixel pen: `to` itself is not painted, a zero-length line paints nothing, and pixels outside
// `surface` are skipped without changing which pixels inside are painted.
//
// The pixels are Bresenham's: along the major axis (x when |dx| > |dy|, else y) every pixel from
// `from` up to but excluding `to` is painted once, at the minor coordinate nearest the ideal line.
// Where the ideal line passes exactly half-way between two pixels, GDI takes the one with the
// smaller minor coordinate: the upper pixel on mostly horizontal lines, the left one on mostly
// vertical lines, whichever way the line is drawn. Measured against GDI: (0,0)-(4,2) paints (1,0)
// and (3,1), and (0,0)-(4,-2) paints (1,-1) and (3,-2).
void DrawLine(const PixelSurface& surface, TPoint from, TPoint to, std::uint32_t pixel);

// Marks in `tiles` every pixel DrawLine paints for the same line on a surface of the tiles' size,
// piece by piece along the major axis (a tile's length each), so that a diagonal marks a band of
// tiles along itself rather than its bounding box.
void MarkLine(DirtyTiles& tiles, TPoint from, TPoint to);
