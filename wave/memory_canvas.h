#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/canvas.h"
#include "wave/dirty_tiles.h"
#include "wave/painted_shapes.h"
#include "wave/pixel_surface.h"

// A drawing surface in memory with the pixels GDI paints with a solid 1-pixel pen and a solid
// brush. The pixels are laid out as a Windows 32-bit top-down DIB (0x00RRGGBB per pixel), so a
// Windows host can put this canvas over the bits of a DIB section and show a frame with one blit.
//
// The canvas records what it has painted since the last black clear of the whole picture, shape by
// shape (PaintedShapes), so that such a clear blackens exactly those pixels, and it keeps what changed
// since its owner last took the changed area, so that the owner copies only that to the screen. The
// pixels are the same as with whole clears: only pixels known to be black are left alone. The tiles
// of the changed area (DirtyTiles) are marked only when the owner asks for it, once per copy however
// many frames were drawn in between. A frame that paints more pixels than a sixteenth of the picture
// stops recording and counts as painted all over: blackening its lines one by one would cost more
// than the whole clear.
class MemoryCanvas final : public TCanvas {
 public:
  // Owns a black picture of the given size (a size below 0 counts as 0).
  MemoryCanvas(std::int32_t width, std::int32_t height);
  // Draws over `pixels`, which the caller keeps alive and does not move while the canvas exists:
  // `height` rows of `width` pixels, each row `stride` pixels after the one above (stride >= width).
  // The changed area comes in tiles of `changedTileSize` pixels (a power of two): an owner that
  // wants only a coarse area asks for coarse tiles, which cost less to mark.
  MemoryCanvas(std::uint32_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
               std::int32_t changedTileSize = DirtyTiles::kTileSize);
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  void SetBrushColor(TColor color) override;
  void SetPenColor(TColor color) override;
  // Corners in either order; an empty rectangle paints nothing, and so does a 1 x 1 one (its
  // outline is four zero-length lines). Otherwise the outermost columns and rows get the pen
  // colour and the inside the brush colour.
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void SetPixel(std::int32_t x, std::int32_t y, TColor color) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void lock() override { mutex_.lock(); }
  void unlock() override { mutex_.unlock(); }

  std::int32_t Width() const { return surface_.width; }
  std::int32_t Height() const { return surface_.height; }
  // The pixels as DIB pixels, for writing pictures out.
  const PixelSurface& Surface() const { return surface_; }
  // The colour of a pixel on the surface; throws std::out_of_range outside it.
  TColor PixelAt(std::int32_t x, std::int32_t y) const;

  // Off: every clear blackens the whole picture and every changed area is the whole picture, as
  // before dirty areas were tracked (for measuring the two side by side). On by default.
  void TrackDirtyAreas(bool on);
  // Where the canvas may have painted something other than black since the last whole black clear,
  // in tiles, made when asked for (by tests and measurements).
  DirtyTiles PaintedArea() const;
  // At most `most` rectangles covering every pixel that may have changed since the changed area was
  // last marked shown (or since the canvas was made over its pixels, whose content it does not know).
  // Until it is marked shown, the area keeps growing with every later change: a copy that failed, or
  // one left out, is made good by the next copy of the changed area.
  std::vector<TRect> ChangedArea(std::size_t most);
  // What the changed area covered has reached the screen: from now on only later changes count.
  void MarkChangedAreaShown();
  // The changed area, marked shown at once: for owners whose copy cannot fail.
  std::vector<TRect> TakeChangedArea(std::size_t most);

 private:
  bool IsWholeBlackFill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
  void BlackenPainted();
  // Counts `pixels` more painted since the last clear; false when the shape need not be recorded
  // (the next clear is whole).
  bool Records(std::int64_t pixels);
  void MarkUnmarkedChanges();

  std::vector<std::uint32_t> owned_;
  PixelSurface surface_;
  std::uint32_t brush_ = 0;  // DIB pixels, converted once when set
  std::uint32_t pen_ = 0;
  TPoint penPosition_;
  bool tracking_ = true;
  // The record may not hold everything painted since the last clear (a buffer of unknown content,
  // too much painted, or not tracking): the next clear blackens the whole picture.
  bool wholeClearDue_ = false;
  std::int64_t paintedSinceClear_ = 0;  // pixels, lines counted along their major axis
  PaintedShapes painted_;   // since the last clear; outside them every pixel is black
  PaintedShapes unmarked_;  // painted and blackened since, not yet marked in changed_
  DirtyTiles changed_;      // with painted_ and unmarked_: what changed since the area was last shown
  std::mutex mutex_;
};
