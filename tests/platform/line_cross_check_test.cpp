// MemoryCanvas against real GDI: the same operations drawn both ways must paint the same pixels.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi_object.h"
#include "platform/selected_object.h"
#include "support/gdi_picture.h"
#include "support/ppm_file.h"
#include "wave/dib_pixel.h"
#include "wave/memory_canvas.h"

namespace {

constexpr std::int32_t kWidth = 48;
constexpr std::int32_t kHeight = 32;
// The three bytes differ in each colour, so swapped channels would show up as a difference.
constexpr TColor kPen = RGBColor(0xFF, 0xEE, 0xDD);
constexpr TColor kBrush = RGBColor(0x11, 0x22, 0x33);

// Compares every pixel; on a difference, says where and leaves both pictures as PPM files.
::testing::AssertionResult SamePixels(const MemoryCanvas& memory, const GdiPicture& gdi, const std::string& name) {
  const PixelSurface expected = gdi.Surface();
  const PixelSurface actual = memory.Surface();
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      // Each surface works out its own index, so the two may store their rows in a different
      // order.
      const std::uint32_t want = expected.pixels[expected.IndexOf(x, y)];
      const std::uint32_t got = actual.pixels[actual.IndexOf(x, y)];
      if (want == got) continue;
      std::string stem = ::testing::TempDir() + "cross_check_";
      // Characters that do not suit a file name become underscores: "clipped on the left" gives
      // cross_check_clipped_on_the_left_gdi.ppm. The cast is needed because isalnum is undefined
      // for negative values.
      for (const char c : name) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      WritePpm(stem + "_gdi.ppm", expected);
      WritePpm(stem + "_memory.ppm", actual);
      char pixels[64];
      std::snprintf(pixels, sizeof pixels, "GDI %06X, MemoryCanvas %06X", static_cast<unsigned>(want),
                    static_cast<unsigned>(got));
      // Only the first difference is reported, in order of rows from the top; the pictures show
      // the others.
      return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << pixels << " (pictures in " << stem
                                           << "_*.ppm)";
    }
  }
  return ::testing::AssertionSuccess();
}

// A GDI picture with a solid 1-pixel pen and a solid brush of our own selected.
class GdiWithPenAndBrush {
 public:
  // The members are built in the order they are declared and destroyed in reverse. The selections
  // therefore end before the pen and brush are deleted, and the picture with its DC goes last.
  GdiWithPenAndBrush()
      : picture(kWidth, kHeight),
        pen_(OrThrow(GdiObject<HPEN>(CreatePen(PS_SOLID, 1, kPen)), "CreatePen")),
        brush_(OrThrow(GdiObject<HBRUSH>(CreateSolidBrush(kBrush)), "CreateSolidBrush")),
        selectedPen_(OrThrow(SelectInto(picture.dc(), pen_.get()), "SelectObject")),
        selectedBrush_(OrThrow(SelectInto(picture.dc(), brush_.get()), "SelectObject")) {}

  GdiPicture picture;

 private:
  GdiObject<HPEN> pen_;
  GdiObject<HBRUSH> brush_;
  SelectedObject selectedPen_;
  SelectedObject selectedBrush_;
};

struct Segment {
  std::string name;
  TPoint from, to;
};

::testing::AssertionResult LineMatchesGdi(const Segment& segment) {
  GdiWithPenAndBrush gdi;
  // LineTo leaves out the end point, so the memory canvas has to leave it out as well to match.
  // GDI refusing a call is reported separately from a difference in pixels.
  if (!MoveToEx(gdi.picture.dc(), segment.from.x, segment.from.y, nullptr) ||
      !LineTo(gdi.picture.dc(), segment.to.x, segment.to.y)) {
    return ::testing::AssertionFailure() << "GDI refused the line";
  }
  // The comparison takes in the pixels no line touches, so both pictures have to start with the
  // same ground.
  MemoryCanvas memory(kWidth, kHeight);
  memory.SetPenColor(kPen);
  memory.MoveTo(segment.from.x, segment.from.y);
  memory.LineTo(segment.to.x, segment.to.y);
  return SamePixels(memory, gdi.picture, segment.name);
}

// Builds the lines in two groups: short ones around a centre, inside the surface, and hand-picked
// ones that test clipping and large coordinates.
std::vector<Segment> SegmentTable() {
  std::vector<Segment> table;
  const TPoint centre{24, 16};
  // Every octant, with and without ties, exact diagonals, axes.
  const TPoint directions[] = {{7, 3}, {3, 7}, {4, 2}, {2, 4}, {12, 2}, {2, 12}, {5, 5}, {9, 0}, {0, 9}, {15, 7}, {6, 13}};
  for (const TPoint d : directions) {
    // The signs mirror each direction into all four quadrants: {4, 2} with sx = -1 and sy = 1 ends
    // at (20, 18). Directions along an axis come out twice, as the sign of a zero changes nothing.
    for (const int sx : {1, -1}) {
      for (const int sy : {1, -1}) {
        const TPoint to{centre.x + sx * d.x, centre.y + sy * d.y};
        table.push_back({"from the centre by " + std::to_string(sx * d.x) + "," + std::to_string(sy * d.y), centre, to});
        // The way back is a case of its own. It leaves out the other end point, and a tie, such as
        // the half row after one step of {4, 2}, may round to the other side.
        table.push_back({"to the centre from " + std::to_string(to.x) + "," + std::to_string(to.y), to, centre});
      }
    }
  }
  // The two corner lines differ by one pixel: from (-3, 3) to (3, -3) x + y is 0, which meets the
  // surface at (0, 0) only, while from (-4, 3) to (4, -5) it is -1 and misses. The long lines need
  // wide arithmetic: the diagonal one spans 2000000 each way, and a product of two such lengths
  // does not fit in 32 bits. Clipping must not shift the pixels that remain either.
  const Segment special[] = {
      {"clipped on the left", centre, {-10, 20}},
      {"clipped on the right", centre, {60, 10}},
      {"clipped at the top", centre, {20, -15}},
      {"clipped at the bottom", centre, {30, 50}},
      {"clipped at the top left corner", centre, {-10, -9}},
      {"clipped at the top right corner", centre, {60, -9}},
      {"clipped at the bottom left corner", centre, {-10, 45}},
      {"clipped at the bottom right corner", centre, {60, 45}},
      {"from outside the top left corner", {-10, -9}, centre},
      {"across, left to right", {-20, 5}, {70, 25}},
      {"across, right to left", {70, 25}, {-20, 5}},
      {"across, top to bottom", {10, -20}, {30, 60}},
      {"across both corners", {-30, -40}, {80, 70}},
      {"across, up", {-13, 40}, {61, -7}},
      {"through the corner pixel only", {-3, 3}, {3, -3}},
      {"past the corner", {-4, 3}, {4, -5}},
      {"entirely left", {-10, -5}, {-1, 40}},
      {"entirely above", {50, -3}, {-7, -1}},
      {"entirely right", {kWidth, 0}, {kWidth + 10, kHeight}},
      {"entirely below", {0, kHeight}, {kWidth, kHeight + 3}},
      {"zero length inside", {5, 5}, {5, 5}},
      {"zero length outside", {-5, 5}, {-5, 5}},
      {"on the last column", {kWidth - 1, -5}, {kWidth - 1, kHeight + 5}},
      {"on the last row", {kWidth + 5, kHeight - 1}, {-5, kHeight - 1}},
      {"long, shallow", {-100000, 7}, {100000, 25}},
      {"long, steep", {24, -300000}, {30, 300000}},
      {"long, diagonal", {-1000000, -999990}, {1000000, 1000010}},
      {"long, falling", {-50000, 40000}, {50000, -40000}},
      {"long, entering", {-123456, -54321}, {20, 10}},
  };
  table.insert(table.end(), std::begin(special), std::end(special));
  return table;
}

TEST(MemoryCanvasAgainstGdi, LinesInEveryOctantClippedAndNot) {
  for (const Segment& segment : SegmentTable()) {
    SCOPED_TRACE(segment.name);
    // A failed line does not stop the loop, so one run names every segment that differs.
    EXPECT_TRUE(LineMatchesGdi(segment));
  }
}

TEST(MemoryCanvasAgainstGdi, ManyRandomLinesAroundTheSurface) {
  // The fixed seed makes the lines the same on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Both bounds are included: x runs from -40 to 88 and y from -40 to 72, which mixes lines
  // inside, across and outside the surface.
  std::uniform_int_distribution<std::int32_t> x(-40, kWidth + 40);
  std::uniform_int_distribution<std::int32_t> y(-40, kHeight + 40);
  for (int i = 0; i < 20000; ++i) {
    // Values in braces are evaluated from left to right, so x is drawn before y and the start
    // before the end. Arguments in parentheses would have no fixed order.
    const Segment segment{"random", {x(random), y(random)}, {x(random), y(random)}};
    const ::testing::AssertionResult same = LineMatchesGdi(segment);
    // Stops at the first difference, as later failures would write their pictures over the same
    // two files. The end points are added because all these segments share one name.
    ASSERT_TRUE(same) << "(" << segment.from.x << "," << segment.from.y << ")-(" << segment.to.x << ","
                      << segment.to.y << ")";
  }
}

TEST(MemoryCanvasAgainstGdi, RectanglesAndPixels) {
  const struct {
    const char* name;
    std::int32_t x1, y1, x2, y2;
  } rectangles[] = {
      {"normal", 3, 4, 20, 15},        {"swapped x", 20, 4, 3, 15},     {"swapped y", 3, 15, 20, 4},
      {"swapped both", 20, 15, 3, 4},  {"one column", 5, 5, 6, 12},     {"one row", 5, 5, 12, 6},
      {"one pixel", 5, 5, 6, 6},       {"two by two", 5, 5, 7, 7},      {"no width", 5, 5, 5, 12},
      {"no height", 5, 5, 12, 5},      {"left edge", -5, 3, 4, 9},      {"right edge", 40, 3, 60, 9},
      {"top edge", 3, -5, 9, 4},       {"bottom edge", 3, 28, 9, 40},   {"corner", -5, -5, 3, 3},
      {"whole surface", 0, 0, kWidth, kHeight}, {"larger than the surface", -1, -1, kWidth + 1, kHeight + 1},
      {"outside", -10, -10, -1, -1},
  };
  // The right and bottom edges are left out: "normal" covers columns 3 to 19 and rows 4 to 14.
  // Swapped corners must give the same area, and "two by two" is all outline, with no room for the
  // brush.
  for (const auto& test : rectangles) {
    SCOPED_TRACE(test.name);
    // Each rectangle gets a new pair of pictures, so a difference belongs to that case alone.
    GdiWithPenAndBrush gdi;
    ASSERT_TRUE(Rectangle(gdi.picture.dc(), test.x1, test.y1, test.x2, test.y2));
    MemoryCanvas memory(kWidth, kHeight);
    memory.SetPenColor(kPen);
    memory.SetBrushColor(kBrush);
    memory.Rectangle(test.x1, test.y1, test.x2, test.y2);
    EXPECT_TRUE(SamePixels(memory, gdi.picture, test.name));
  }

  // Points just outside matter most: in an array stored row by row, x = 48 in row 5 would land at
  // the start of a neighbouring row, so a missing bounds check would leave a stray pixel.
  const TPoint pixels[] = {{0, 0}, {kWidth - 1, kHeight - 1}, {-1, 0}, {0, -1}, {kWidth, 5}, {5, kHeight}, {-100000, 100000}};
  GdiWithPenAndBrush gdi;
  MemoryCanvas memory(kWidth, kHeight);
  for (const TPoint p : pixels) {
    // The result is not checked, since SetPixel reports failure for the points outside the
    // surface, which are meant to paint nothing.
    SetPixel(gdi.picture.dc(), p.x, p.y, kBrush);
    memory.SetPixel(p.x, p.y, kBrush);
  }
  // All the points share one pair of pictures and are compared once, at the end.
  EXPECT_TRUE(SamePixels(memory, gdi.picture, "pixels"));
}

}  // namespace
