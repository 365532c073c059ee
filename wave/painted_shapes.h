#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/canvas_types.h"
#include "wave/dirty_tiles.h"
#include "wave/pixel_surface.h"

// What a canvas painted, shape by shape: lines as DrawLine paints them, single pixels and blocks of
// whole pixels.
// Painting the shapes again in black blackens exactly the pixels they painted, at the cost of
// painting them; marking them in tiles is left until someone needs to know where they lie.
class PaintedShapes {
 public:
  void AddLine(TPoint from, TPoint to) { lines_.push_back({from, to}); }
  // `pixel` lies on the surface the shapes are painted on.
  void AddPixel(TPoint pixel) { pixels_.push_back(pixel); }
  // `block` lies within the surface the shapes are painted on.
  void AddBlock(const TRect& block) { blocks_.push_back(block); }
  // Takes over every shape of `other`, which is left empty.
  void TakeAll(PaintedShapes& other);
  void Clear();

  bool Empty() const { return lines_.empty() && pixels_.empty() && blocks_.empty(); }
  std::size_t Count() const { return lines_.size() + pixels_.size() + blocks_.size(); }

  // Paints every pixel of every shape black.
  void Blacken(const PixelSurface& surface) const;
  // Marks every tile that holds a pixel of a shape (`tiles` covers the surface the shapes are on).
  void MarkIn(DirtyTiles& tiles) const;

 private:
  struct Line {
    TPoint from;
    TPoint to;
  };

  std::vector<Line> lines_;
  std::vector<TPoint> pixels_;
  std::vector<TRect> blocks_;
};
