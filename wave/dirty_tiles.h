#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/canvas_types.h"

// Which parts of a picture may differ from something, kept as a grid of square tiles: a tile is
// marked when any of its pixels may. Marking is cheap (a byte per tile), a diagonal marks only the
// tiles along it, and the marked area comes back as runs for filling or as a few rectangles for
// copying. Rectangles are TRects clipped to the picture.
class DirtyTiles {
 public:
  // Fine enough that the default figure marks a small share of the screen, coarse enough that a
  // frame's marks and the rectangles made from them stay cheap.
  static constexpr std::int32_t kTileSize = 16;

  // A picture of the given size (below 0 counts as 0), nothing marked; `tileSize` a power of two.
  DirtyTiles(std::int32_t width, std::int32_t height, std::int32_t tileSize = kTileSize);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t TileSize() const { return 1 << shift_; }

  // Marks every tile holding a pixel of columns left .. right-1 and rows top .. bottom-1; the parts
  // outside the picture are ignored.
  void Mark(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  void MarkPixel(std::int32_t x, std::int32_t y);
  void MarkAll();
  // Marks what `other` (a grid of the same picture and tile size) marks.
  void Unite(const DirtyTiles& other);
  void Reset();

  bool Empty() const;
  bool IsMarked(std::int32_t x, std::int32_t y) const;
  // Pixels of the picture inside marked tiles.
  std::int64_t MarkedPixels() const;

  // Calls visit(TRect) for each run of marked tiles along a row of tiles, top to bottom.
  template <class Visit>
  void ForEachRun(Visit visit) const {
    for (std::int32_t row = 0; row < rows_; ++row) {
      if (rowMarked_[static_cast<std::size_t>(row)] == 0) continue;
      const std::uint8_t* tiles = &tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)];
      for (std::int32_t column = 0; column < columns_;) {
        if (tiles[column] == 0) {
          ++column;
          continue;
        }
        const std::int32_t firstColumn = column;
        while (column < columns_ && tiles[column] != 0) ++column;
        visit(TileRect(firstColumn, row, column, row + 1));
      }
    }
  }

  // At most `most` (at least 1) rectangles that together cover every marked tile: the runs, joined
  // downwards where the next row of tiles has the same run, then, while too many remain, the
  // neighbours whose joining adds the least area joined into their bounding rectangle.
  std::vector<TRect> Rectangles(std::size_t most) const;

 private:
  TRect TileRect(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t endColumn, std::int32_t endRow) const;

  std::int32_t width_;
  std::int32_t height_;
  std::int32_t shift_;
  std::int32_t columns_;
  std::int32_t rows_;
  std::vector<std::uint8_t> tiles_;      // row by row, 1 = marked
  std::vector<std::uint8_t> rowMarked_;  // per row of tiles: any tile in it may be marked
};
