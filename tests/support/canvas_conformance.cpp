/*
 * Holds the drawing rules that a TCanvas implementation has to meet, as tests parameterised by
 * CanvasFactory. Each test has the factory make a small surface, draws through Canvas() and reads
 * the pixels back with PixelAt, mostly as a picture in characters compared with the expected rows.
 * Because the pictures are exact, implementations that pass agree pixel for pixel on these cases,
 * including clipping, swapped corners and ties.
 */
#include "support/canvas_conformance.h"

#include <climits>
#include <mutex>
#include <vector>

#include "core/canvas_types.h"

namespace {

// The expected pictures are drawn for 8 by 6 pixels, so changing either size means redrawing them.
constexpr std::int32_t kSurfaceWidth = 8;
constexpr std::int32_t kSurfaceHeight = 6;
constexpr TColor kPenColor = RGBColor(0xFF, 0x00, 0x00);    // 'P'
constexpr TColor kBrushColor = RGBColor(0x00, 0x00, 0xFF);  // 'B'
constexpr TColor kOtherColor = RGBColor(0x12, 0x34, 0x56);  // 'o'

// The surface as rows of characters, '.' for black; rows end in '\n'.
std::string Picture(CanvasUnderTest& surface) {
  std::string picture;
  for (std::int32_t y = 0; y < kSurfaceHeight; ++y) {
    for (std::int32_t x = 0; x < kSurfaceWidth; ++x) {
      const TColor color = surface.PixelAt(x, y);
      // Any other colour becomes '?', which no expected picture contains, so a wrong shade fails
      // and is visible in the output.
      picture += color == clBlack ? '.' : color == kPenColor ? 'P' : color == kBrushColor ? 'B' : color == kOtherColor ? 'o' : '?';
    }
    picture += '\n';
  }
  return picture;
}

// Ends each row in '\n' just as Picture does, so that the two strings can be compared directly.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string picture;
  for (const char* row : rows) (picture += row) += '\n';
  return picture;
}

const std::string kEmpty = Rows({"........", "........", "........", "........", "........", "........"});

struct RectangleCase {
  const char* name;
  std::int32_t x1, y1, x2, y2;
  std::string picture;
};

// The second corner is left out: 1, 1, 6, 5 covers columns 1 to 5 and rows 1 to 4, with the brush
// in columns 2 to 4 of rows 2 and 3. Swapped corners are put in order first and give the same
// pixels. Clipping only cuts: the outline does not move in to the surface's edge, so a rectangle
// reaching past every side shows nothing but brush.
TEST_P(CanvasConformance, RectangleFillsWithTheBrushInsideAnOutlineOfThePen) {
  const std::string normal = Rows({"........", ".PPPPP..", ".PBBBP..", ".PBBBP..", ".PPPPP..", "........"});
  const RectangleCase cases[] = {
      {"normal", 1, 1, 6, 5, normal},
      {"right and left swapped", 6, 1, 1, 5, normal},
      {"bottom and top swapped", 1, 5, 6, 1, normal},
      {"both corners swapped", 6, 5, 1, 1, normal},
      {"one column", 1, 1, 2, 5, Rows({"........", ".P......", ".P......", ".P......", ".P......", "........"})},
      {"one row", 1, 1, 5, 2, Rows({"........", ".PPPP...", "........", "........", "........", "........"})},
      {"two by two", 1, 1, 3, 3, Rows({"........", ".PP.....", ".PP.....", "........", "........", "........"})},
      {"three by three", 1, 1, 4, 4, Rows({"........", ".PPP....", ".PBP....", ".PPP....", "........", "........"})},
      // Its outline is four zero-length lines, and a line never paints its end point.
      {"one pixel", 1, 1, 2, 2, kEmpty},
      {"no width", 3, 1, 3, 5, kEmpty},
      {"no height", 1, 3, 6, 3, kEmpty},
      {"over the top left corner", -3, -3, 4, 3,
       Rows({"BBBP....", "BBBP....", "PPPP....", "........", "........", "........"})},
      {"over the bottom right corner", 5, 3, 20, 20,
       Rows({"........", "........", "........", ".....PPP", ".....PBB", ".....PBB"})},
      {"around the whole surface", -1, -1, kSurfaceWidth + 1, kSurfaceHeight + 1,
       Rows({"BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB", "BBBBBBBB"})},
      {"beside the surface", kSurfaceWidth, 0, kSurfaceWidth + 5, kSurfaceHeight, kEmpty},
      {"above the surface", 0, -5, kSurfaceWidth, 0, kEmpty},
  };
  for (const RectangleCase& test : cases) {
    SCOPED_TRACE(test.name);
    // A new surface for each case, because the pictures count on a black background and no traces
    // of earlier drawing.
    const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
    surface->Canvas().SetPenColor(kPenColor);
    surface->Canvas().SetBrushColor(kBrushColor);
    surface->Canvas().Rectangle(test.x1, test.y1, test.x2, test.y2);
    EXPECT_EQ(Picture(*surface), test.picture);
  }
}

TEST_P(CanvasConformance, RectangleLeavesTheRightColumnAndBottomRowOut) {
  const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
  TCanvas& canvas = surface->Canvas();
  canvas.SetPenColor(kOtherColor);
  canvas.SetBrushColor(kOtherColor);
  canvas.Rectangle(0, 0, kSurfaceWidth, kSurfaceHeight);
  canvas.SetPenColor(clBlack);
  canvas.SetBrushColor(clBlack);
  // Covers columns 0 to 6 and rows 0 to 4, so column 7 and row 5 keep the colour of the first
  // rectangle. An implementation that included the second corner would blacken them.
  canvas.Rectangle(0, 0, kSurfaceWidth - 1, kSurfaceHeight - 1);
  EXPECT_EQ(Picture(*surface), Rows({".......o", ".......o", ".......o", ".......o", ".......o", "oooooooo"}));
}

TEST_P(CanvasConformance, SetPixelPaintsInsideAndIgnoresPointsOutside) {
  const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
  TCanvas& canvas = surface->Canvas();
  canvas.SetPixel(0, 0, kOtherColor);
  canvas.SetPixel(kSurfaceWidth - 1, kSurfaceHeight - 1, kPenColor);
  // The last point has extreme coordinates: code that worked out a pixel offset before testing the
  // bounds would overflow on it.
  const TPoint outside[] = {{-1, 0}, {0, -1}, {kSurfaceWidth, 0}, {0, kSurfaceHeight}, {kSurfaceWidth, kSurfaceHeight}, {INT_MIN, INT_MAX}};
  for (const TPoint& point : outside) canvas.SetPixel(point.x, point.y, kBrushColor);
  EXPECT_EQ(Picture(*surface), Rows({"o.......", "........", "........", "........", "........", ".......P"}));
}

TEST_P(CanvasConformance, ColoursKeepRedInTheLowByte) {
  const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
  TCanvas& canvas = surface->Canvas();
  canvas.SetPixel(0, 0, RGBColor(0x12, 0x34, 0x56));
  canvas.SetPenColor(RGBColor(0xAB, 0xCD, 0xEF));
  canvas.MoveTo(0, 1);
  canvas.LineTo(2, 1);
  canvas.SetPenColor(RGBColor(0x01, 0x02, 0x03));
  canvas.SetBrushColor(RGBColor(0xFE, 0xFD, 0xFC));
  canvas.Rectangle(3, 0, 6, 3);
  // RGBColor(0x12, 0x34, 0x56) must come back as 0x563412, with red lowest and blue highest. The
  // four checks cover SetPixel, a line, a rectangle's outline and its filling, as each could swap
  // the channels on its own.
  EXPECT_EQ(surface->PixelAt(0, 0), 0x563412u);
  EXPECT_EQ(surface->PixelAt(1, 1), 0xEFCDABu);
  EXPECT_EQ(surface->PixelAt(3, 0), 0x030201u);
  // The rectangle covers columns 3 to 5 and rows 0 to 2, so (4, 1) is its only pixel in the brush
  // colour.
  EXPECT_EQ(surface->PixelAt(4, 1), 0xFCFDFEu);
}

struct LinePicture {
  const char* name;
  TPoint from, to;
  std::string picture;
};

// Direction matters: from column 1 to 5 paints 1 to 4, and the way back paints 5 to 2. A tie goes
// to the smaller coordinate whichever way the line runs. From (0, 1) to (4, 3) the exact y at x =
// 1 is 1.5 and becomes 1; from (0, 3) to (4, 1) it is 2.5 there and becomes 2. Clipping must not
// shift the pixels that remain. The line past a corner has a bounding box that overlaps the
// surface, yet touches no pixel of it.
TEST_P(CanvasConformance, LineToPaintsUpToButExcludingItsEndPoint) {
  const LinePicture cases[] = {
      {"rightwards", {1, 2}, {5, 2}, Rows({"........", "........", ".PPPP...", "........", "........", "........"})},
      {"leftwards", {5, 2}, {1, 2}, Rows({"........", "........", "..PPPP..", "........", "........", "........"})},
      {"downwards", {2, 1}, {2, 4}, Rows({"........", "..P.....", "..P.....", "..P.....", "........", "........"})},
      {"upwards", {2, 4}, {2, 1}, Rows({"........", "........", "..P.....", "..P.....", "..P.....", "........"})},
      {"diagonal", {0, 0}, {4, 4}, Rows({"P.......", ".P......", "..P.....", "...P....", "........", "........"})},
      {"diagonal backwards", {4, 4}, {0, 0}, Rows({"........", ".P......", "..P.....", "...P....", "....P...", "........"})},
      {"zero length", {3, 3}, {3, 3}, kEmpty},
      // Half-way between two pixels the one with the smaller minor coordinate is taken.
      {"tie, mostly horizontal, going down", {0, 1}, {4, 3},
       Rows({"........", "PP......", "..PP....", "........", "........", "........"})},
      {"tie, mostly horizontal, going up", {0, 3}, {4, 1},
       Rows({"........", "...P....", ".PP.....", "P.......", "........", "........"})},
      {"tie, mostly vertical, going right", {1, 0}, {3, 4},
       Rows({".P......", ".P......", "..P.....", "..P.....", "........", "........"})},
      {"tie, mostly vertical, going left", {3, 0}, {1, 4},
       Rows({"...P....", "..P.....", "..P.....", ".P......", "........", "........"})},
      {"from beyond the left edge", {-4, 2}, {3, 2}, Rows({"........", "........", "PPP.....", "........", "........", "........"})},
      {"from beyond the top left corner", {-2, -2}, {3, 3},
       Rows({"P.......", ".P......", "..P.....", "........", "........", "........"})},
      {"to beyond the bottom edge", {6, 2}, {6, 40}, Rows({"........", "........", "......P.", "......P.", "......P.", "......P."})},
      {"entirely outside", {-5, -5}, {-1, 10}, kEmpty},
      {"past a corner", {-4, 3}, {4, -5}, kEmpty},
  };
  for (const LinePicture& test : cases) {
    SCOPED_TRACE(test.name);
    const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
    TCanvas& canvas = surface->Canvas();
    canvas.SetPenColor(kPenColor);
    canvas.MoveTo(test.from.x, test.from.y);
    canvas.LineTo(test.to.x, test.to.y);
    EXPECT_EQ(Picture(*surface), test.picture);
  }
}

TEST_P(CanvasConformance, LineToMovesThePenAndMoveToDrawsNothing) {
  const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
  TCanvas& canvas = surface->Canvas();
  canvas.SetPenColor(kPenColor);
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  canvas.SetPenColor(kOtherColor);
  // Starts at (5, 1), the end point that the first line moved to but did not paint, so that pixel
  // gets the second colour.
  canvas.LineTo(5, 4);
  canvas.MoveTo(0, 5);
  // Two moves in a row: a MoveTo that drew would leave marks along the bottom row, where only
  // columns 5 to 7 may be painted.
  canvas.MoveTo(7, 5);
  canvas.LineTo(4, 5);
  EXPECT_EQ(Picture(*surface), Rows({"........", ".PPPPo..", ".....o..", ".....o..", "........", ".....ooo"}));
}

TEST_P(CanvasConformance, LockIsBasicLockable) {
  const auto surface = GetParam().make(kSurfaceWidth, kSurfaceHeight);
  {
    // Compiles only if TCanvas has lock() and unlock(). The scope ends this guard before the next
    // one is taken; with a lock that is not recursive, an unlock() that failed to release it would
    // leave the second guard waiting.
    const std::lock_guard lock(surface->Canvas());
    surface->Canvas().SetPixel(1, 1, kOtherColor);
  }
  const std::lock_guard again(surface->Canvas());
  // Read while the canvas is locked, so PixelAt has to work when the calling thread already holds
  // the lock.
  EXPECT_EQ(surface->PixelAt(1, 1), kOtherColor);
}

}  // namespace

// GoogleTest makes this part of the test's name, so each factory needs a unique name of letters,
// digits and underscores, without spaces or hyphens.
std::string CanvasFactoryName(const ::testing::TestParamInfo<CanvasFactory>& info) { return info.param.name; }
