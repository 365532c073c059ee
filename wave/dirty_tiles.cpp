/*
 * Keeps one byte per square tile and one per row of tiles, and turns the marked tiles into
 * rectangles. Marking sets a tile's byte and its row's byte together; scanning, Unite and Reset
 * skip rows whose byte is 0, so a tile set without its row byte would be missed there. Rectangles
 * gathers the runs, joins them downwards and then merges neighbours until few enough remain. Each
 * of these steps may grow the covered area but never drops a marked tile.
 */
#include "wave/dirty_tiles.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace {

// The product is widened to 64 bits because a large picture's area can pass 32; the differences
// cannot overflow for rectangles clipped to the picture, whose edges start at 0.
std::int64_t AreaOf(const TRect& rect) {
  return std::int64_t{rect.Right - rect.Left} * std::int64_t{rect.Bottom - rect.Top};
}

TRect BoundsOf(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Runs (top to bottom, left to right within a row) joined downwards: a run that has the columns of
// a rectangle ending just above it continues that rectangle.
std::vector<TRect> JoinDownwards(const std::vector<TRect>& runs) {
  std::vector<TRect> joined;
  // Indexes into joined rather than pointers, since push_back may move its elements.
  std::vector<std::size_t> open;  // rectangles that reach the bottom of the previous row of runs
  std::vector<std::size_t> reaching;
  for (std::size_t i = 0; i < runs.size();) {
    const std::int32_t top = runs[i].Top;
    reaching.clear();
    for (; i < runs.size() && runs[i].Top == top; ++i) {
      const TRect& run = runs[i];
      const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t k) {
        // The Bottom test is needed because the previous row of runs need not be the adjacent row
        // of tiles: with 16-pixel tiles, equal runs at rows 0 .. 15 and 32 .. 47 stay two
        // rectangles.
        return joined[k].Bottom == run.Top && joined[k].Left == run.Left && joined[k].Right == run.Right;
      });
      if (above != open.end()) {
        joined[*above].Bottom = run.Bottom;
        reaching.push_back(*above);
      } else {
        reaching.push_back(joined.size());
        joined.push_back(run);
      }
    }
    open.swap(reaching);
  }
  return joined;
}

// One run per row of tiles: from the first marked tile to the last.
std::vector<TRect> RowSpans(const std::vector<TRect>& runs) {
  std::vector<TRect> spans;
  for (const TRect& run : runs) {
    // Relies on the runs of one row of tiles standing next to each other, as ForEachRun delivers
    // them. The span also covers the unmarked tiles between them.
    if (!spans.empty() && spans.back().Top == run.Top) {
      spans.back() = BoundsOf(spans.back(), run);
    } else {
      spans.push_back(run);
    }
  }
  return spans;
}

// Joins neighbours (in top-to-bottom order) into their bounding rectangle, the pair that adds the
// least area first, until at most `most` remain.
void JoinCheapestUntil(std::vector<TRect>& rects, std::size_t most) {
  while (rects.size() > most) {
    std::size_t best = 0;
    std::int64_t bestCost = 0;
    for (std::size_t i = 0; i + 1 < rects.size(); ++i) {
      // The area the joined rectangle adds: tiles 0,0-16,16 and 16,16-32,32 give 1024 - 256 - 256
      // = 512, while two stacked rectangles of equal columns give 0. It can be negative once
      // earlier joins have made neighbours overlap.
      const std::int64_t cost = AreaOf(BoundsOf(rects[i], rects[i + 1])) - AreaOf(rects[i]) - AreaOf(rects[i + 1]);
      if (i == 0 || cost < bestCost) {
        best = i;
        bestCost = cost;
      }
    }
    rects[best] = BoundsOf(rects[best], rects[best + 1]);
    // Erasing the second of the pair keeps the list in order, so the next pass again compares
    // neighbours.
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best) + 1);
  }
}

// Beyond this many rectangles the cheapest-pair joining would cost more than it saves; the rows of
// tiles are first made one span each.
constexpr std::size_t kMostToJoinPairwise = 128;

}  // namespace

DirtyTiles::DirtyTiles(std::int32_t width, std::int32_t height, std::int32_t tileSize)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // A power of two lets every pixel-to-tile conversion be a shift.
  if (tileSize <= 0 || !std::has_single_bit(static_cast<std::uint32_t>(tileSize))) {
    throw std::invalid_argument("DirtyTiles: the tile size must be a power of two");
  }
  shift_ = std::countr_zero(static_cast<std::uint32_t>(tileSize));
  // Rounds up so that a partial tile at the edge counts: 100 pixels in tiles of 16 give 115 >> 4 =
  // 7 columns. The sum is made in 64 bits because it could overflow 32.
  columns_ = static_cast<std::int32_t>((std::int64_t{width_} + tileSize - 1) >> shift_);
  rows_ = static_cast<std::int32_t>((std::int64_t{height_} + tileSize - 1) >> shift_);
  tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  rowMarked_.assign(static_cast<std::size_t>(rows_), 0);
}

void DirtyTiles::Mark(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, width_);
  bottom = std::min<std::int64_t>(bottom, height_);
  // Must come before the indexing below: an empty range has no last pixel, and an empty picture
  // has no tiles to point into.
  if (left >= right || top >= bottom) return;
  const auto firstColumn = static_cast<std::size_t>(left >> shift_);
  // Goes by the last included pixel, so a right edge of 32 with 16-pixel tiles ends at column 2
  // and leaves the tile starting at 32 unmarked.
  const auto endColumn = static_cast<std::size_t>(((right - 1) >> shift_) + 1);
  const auto endRow = static_cast<std::size_t>(((bottom - 1) >> shift_) + 1);
  for (auto row = static_cast<std::size_t>(top >> shift_); row < endRow; ++row) {
    std::memset(&tiles_[row * static_cast<std::size_t>(columns_) + firstColumn], 1, endColumn - firstColumn);
    rowMarked_[row] = 1;
  }
}

void DirtyTiles::MarkPixel(std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const auto row = static_cast<std::size_t>(y >> shift_);
  tiles_[row * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x >> shift_)] = 1;
  rowMarked_[row] = 1;
}

void DirtyTiles::MarkAll() { Mark(0, 0, width_, height_); }

void DirtyTiles::Unite(const DirtyTiles& other) {
  if (other.width_ != width_ || other.height_ != height_ || other.shift_ != shift_) {
    throw std::invalid_argument("DirtyTiles::Unite: the grids differ");
  }
  const auto columns = static_cast<std::size_t>(columns_);
  for (std::size_t row = 0; row < rowMarked_.size(); ++row) {
    if (other.rowMarked_[row] == 0) continue;
    for (std::size_t i = row * columns; i < (row + 1) * columns; ++i) tiles_[i] |= other.tiles_[i];
    rowMarked_[row] = 1;
  }
}

void DirtyTiles::Reset() {
  const auto columns = static_cast<std::size_t>(columns_);
  for (std::size_t row = 0; row < rowMarked_.size(); ++row) {
    if (rowMarked_[row] == 0) continue;
    std::memset(&tiles_[row * columns], 0, columns);
    rowMarked_[row] = 0;
  }
}

bool DirtyTiles::Empty() const {
  // The row bytes are enough, as a row's byte is set only along with a tile in it and cleared only
  // with all of them.
  return std::none_of(rowMarked_.begin(), rowMarked_.end(), [](std::uint8_t marked) { return marked != 0; });
}

bool DirtyTiles::IsMarked(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return tiles_[static_cast<std::size_t>(y >> shift_) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(x >> shift_)] != 0;
}

std::int64_t DirtyTiles::MarkedPixels() const {
  std::int64_t pixels = 0;
  // Runs never overlap and are clipped to the picture, so each pixel counts once.
  ForEachRun([&](const TRect& run) { pixels += AreaOf(run); });
  return pixels;
}

std::vector<TRect> DirtyTiles::Rectangles(std::size_t most) const {
  // JoinCheapestUntil needs a pair to join; with a limit of 0 it would reach for a second
  // rectangle when one is left.
  most = std::max<std::size_t>(most, 1);
  std::vector<TRect> runs;
  ForEachRun([&](const TRect& run) { runs.push_back(run); });
  std::vector<TRect> rects = JoinDownwards(runs);
  // Starts again from the runs because RowSpans needs them row by row, which rectangles several
  // rows high no longer are. With `most` 4, 300 rectangles take this path and 100 go straight to
  // the pairwise joining.
  if (rects.size() > std::max(most, kMostToJoinPairwise)) rects = JoinDownwards(RowSpans(runs));
  JoinCheapestUntil(rects, most);
  return rects;
}

TRect DirtyTiles::TileRect(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t endColumn,
                           std::int32_t endRow) const {
  const auto edge = [this](std::int32_t tile, std::int32_t size) {
    // The last tile may stick out of the picture: on a width of 100, end column 7 gives 112, cut
    // to 100.
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{tile} << shift_, size));
  };
  return {edge(firstColumn, width_), edge(firstRow, height_), edge(endColumn, width_), edge(endRow, height_)};
}
