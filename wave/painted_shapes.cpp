/*
 * Keeps three kinds of shape in separate vectors, and replays them either as black pixels on a
 * surface or as marks on tiles. A kind of shape added to one replay has to be added to the other
 * as well, and to TakeAll and Clear.
 */
#include "wave/painted_shapes.h"

#include "wave/block_fill.h"
#include "wave/line_raster.h"

void PaintedShapes::TakeAll(PaintedShapes& other) {
  if (Empty()) {
    // Swapped rather than copied; each side keeps the other's room for the next shapes.
    lines_.swap(other.lines_);
    pixels_.swap(other.pixels_);
    blocks_.swap(other.blocks_);
  } else {
    lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
    pixels_.insert(pixels_.end(), other.pixels_.begin(), other.pixels_.end());
    blocks_.insert(blocks_.end(), other.blocks_.begin(), other.blocks_.end());
  }
  // Needed after the append; after a swap `other` already holds this side's empty vectors.
  other.Clear();
}

void PaintedShapes::Clear() {
  lines_.clear();
  pixels_.clear();
  blocks_.clear();
}

void PaintedShapes::Blacken(const PixelSurface& surface) const {
  for (const Line& line : lines_) DrawLine(surface, line.from, line.to, 0);
  // No bounds check here: this relies on what AddPixel asks of its caller.
  for (const TPoint pixel : pixels_) surface.pixels[surface.IndexOf(pixel.x, pixel.y)] = 0;
  for (const TRect& block : blocks_) FillBlock(surface, block.Left, block.Top, block.Right, block.Bottom, 0);
}

void PaintedShapes::MarkIn(DirtyTiles& tiles) const {
  for (const Line& line : lines_) MarkLine(tiles, line.from, line.to);
  for (const TPoint pixel : pixels_) tiles.MarkPixel(pixel.x, pixel.y);
  for (const TRect& block : blocks_) tiles.Mark(block.Left, block.Top, block.Right, block.Bottom);
}
