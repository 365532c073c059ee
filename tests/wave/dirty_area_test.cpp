#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/presets.h"
#include "support/heavy_settings.h"
#include "support/scripted_random.h"
#include "wave/dirty_tiles.h"
#include "wave/line_raster.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"

namespace {

std::vector<std::uint32_t> PixelsOf(const MemoryCanvas& canvas) {
  const PixelSurface& surface = canvas.Surface();
  std::vector<std::uint32_t> pixels;
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const std::uint32_t* row = surface.pixels + surface.IndexOf(0, y);
    pixels.insert(pixels.end(), row, row + surface.width);
  }
  return pixels;
}

// Which pixels of a width x height picture `rects` cover, row by row.
std::vector<bool> Coverage(const std::vector<TRect>& rects, std::int32_t width, std::int32_t height) {
  std::vector<bool> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
  for (const TRect& r : rects) {
    for (std::int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y) {
      for (std::int32_t x = std::max(r.Left, 0); x < std::min(r.Right, width); ++x) {
        covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = true;
      }
    }
  }
  return covered;
}

std::string Where(std::size_t index, std::int32_t width) {
  return std::to_string(index % static_cast<std::size_t>(width)) + "," +
         std::to_string(index / static_cast<std::size_t>(width));
}

bool Inside(const std::vector<TRect>& rects, std::int32_t x, std::int32_t y) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; });
}

// The first pixel of a width-wide picture where `after` differs from `before` outside `rects`, or
// "" when none does.
std::string ChangeOutside(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
                          std::int32_t width, const std::vector<TRect>& rects) {
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
    const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
    if (!Inside(rects, x, y)) return Where(i, width);
  }
  return "";
}

// The first pixel that is not black and not in `area`, or "".
std::string PaintOutside(const std::vector<std::uint32_t>& pixels, std::int32_t width, const DirtyTiles& area) {
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == 0) continue;
    const auto x = static_cast<std::int32_t>(i % static_cast<std::size_t>(width));
    const auto y = static_cast<std::int32_t>(i / static_cast<std::size_t>(width));
    if (!area.IsMarked(x, y)) return Where(i, width);
  }
  return "";
}

// A figure from `settings`, started with four different start factors.
WaveFigure StartedWithMixedFactors(const TSaverSettings& settings) {
  WaveFigure figure(settings);
  ScriptedRandom generator({137, 61, 244, 95});
  figure.Start(ScriptedSource(generator));
  return figure;
}

struct FigureCase {
  std::string name;
  TSaverSettings settings;
  std::int32_t width;
  std::int32_t height;
  int frames;
  int framesPerCopy;  // how many frames are drawn before the changed area is taken
};

TSaverSettings PresetSettings(const char* name, const char* drawing) {
  TSaverSettings settings = WithPreset(TSaverSettings{}, *PresetNamed(name));
  settings.Drawing = drawing;
  return settings;
}

std::vector<FigureCase> FigureCases() {
  std::vector<FigureCase> cases;
  const std::int32_t sizes[][2] = {{317, 211}, {64, 47}};
  for (const TPreset& preset : kPresets) {
    for (const char* drawing : {"Lines", "Points"}) {
      TSaverSettings settings = WithPreset(TSaverSettings{}, preset);
      settings.Drawing = drawing;
      for (const auto& size : sizes) {
        cases.push_back({std::string(preset.Name) + " " + drawing + " " + std::to_string(size[0]) + "x" +
                             std::to_string(size[1]),
                         settings, size[0], size[1], 80, 1});
      }
    }
  }
  cases.push_back({"heavy 641x479", HeavySettings(), 641, 479, 25, 1});
  // As a host that copies once a display frame takes it, several frames at a time; and as an owner
  // that seldom asks, so that what changed meanwhile outgrows what the canvas keeps unmarked.
  cases.push_back({"Default Lines 317x211, 4 frames a copy", PresetSettings("Default", "Lines"), 317, 211, 80, 4});
  cases.push_back({"Preset9 Points 317x211, 3 frames a copy", PresetSettings("Preset9", "Points"), 317, 211, 60, 3});
  cases.push_back({"Default Lines 317x211, 150 frames a copy", PresetSettings("Default", "Lines"), 317, 211, 300, 150});
  cases.push_back({"heavy 641x479, 2 frames a copy", HeavySettings(), 641, 479, 8, 2});
  return cases;
}

// Frame by frame, a canvas that clears only what it painted shows exactly what one that clears
// everything shows; what it reports as changed holds every pixel that changed since it was last
// taken, and what it reports as painted holds every pixel that is not black.
TEST(DirtyAreas, EveryFrameEqualsAWholeClearAndTheReportedAreasHoldEveryChange) {
  for (const FigureCase& c : FigureCases()) {
    SCOPED_TRACE(c.name);
    MemoryCanvas dirty(c.width, c.height);
    MemoryCanvas whole(c.width, c.height);
    whole.TrackDirtyAreas(false);
    WaveFigure dirtyFigure = StartedWithMixedFactors(c.settings);
    WaveFigure wholeFigure = StartedWithMixedFactors(c.settings);
    std::vector<std::uint32_t> shown = PixelsOf(dirty);
    for (int frame = 0; frame < c.frames; ++frame) {
      dirtyFigure.DrawStep(dirty, c.width, c.height);
      wholeFigure.DrawStep(whole, c.width, c.height);
      const std::vector<std::uint32_t> pixels = PixelsOf(dirty);
      ASSERT_TRUE(pixels == PixelsOf(whole)) << "frame " << frame;
      ASSERT_EQ(PaintOutside(pixels, c.width, dirty.PaintedArea()), "") << "frame " << frame;
      const int copy = frame / c.framesPerCopy;
      if (frame % c.framesPerCopy != c.framesPerCopy - 1) continue;
      // Few rectangles on odd copies, as many as the tiles give on even ones.
      const std::vector<TRect> changed = dirty.TakeChangedArea(copy % 2 == 0 ? 100000 : 3);
      ASSERT_EQ(ChangeOutside(shown, pixels, c.width, changed), "") << "frame " << frame;
      shown = pixels;
    }
  }
}

// A canvas over a buffer with rows wider than its picture, whose padding must stay untouched.
class PaddedCanvas {
 public:
  static constexpr std::int32_t kWidth = 48;
  static constexpr std::int32_t kHeight = 40;
  static constexpr std::int32_t kStride = 53;
  static constexpr std::uint32_t kPadPixel = 0x00A5A5A5;

  PaddedCanvas() : buffer_(static_cast<std::size_t>(kStride * kHeight), kPadPixel), canvas_(buffer_.data(), kWidth, kHeight, kStride) {}

  MemoryCanvas& Canvas() { return canvas_; }
  // The picture row by row, without the padding.
  std::vector<std::uint32_t> Pixels() const { return PixelsOf(canvas_); }
  // The first padding pixel that changed, or "".
  std::string PaddingChanged() const {
    for (std::int32_t y = 0; y < kHeight; ++y) {
      for (std::int32_t x = kWidth; x < kStride; ++x) {
        const std::size_t index = static_cast<std::size_t>(y) * kStride + static_cast<std::size_t>(x);
        if (buffer_[index] != kPadPixel) return std::to_string(x) + "," + std::to_string(y);
      }
    }
    return "";
  }
  void ClearWhole() {
    canvas_.SetBrushColor(clBlack);
    canvas_.SetPenColor(clBlack);
    canvas_.Rectangle(0, 0, kWidth, kHeight);
  }

 private:
  std::vector<std::uint32_t> buffer_;
  MemoryCanvas canvas_;
};

void Line(TCanvas& canvas, TColor color, TPoint from, TPoint to) {
  canvas.SetPenColor(color);
  canvas.MoveTo(from.x, from.y);
  canvas.LineTo(to.x, to.y);
}

// Whatever a frame paints, the next whole clear leaves the picture black and nothing else touched,
// and the changed areas taken before and after it hold every pixel that changed.
TEST(DirtyAreas, AClearBlackensExactlyWhatWasPainted) {
  constexpr std::int32_t w = PaddedCanvas::kWidth;
  constexpr std::int32_t h = PaddedCanvas::kHeight;
  const struct {
    const char* name;
    void (*paint)(TCanvas&);
  } cases[] = {
      {"lines that cross",
       [](TCanvas& c) {
         Line(c, 0x0000FF, {0, 0}, {w - 1, h - 1});
         Line(c, 0x00FF00, {w - 1, 0}, {0, h - 1});
         Line(c, 0xFF0000, {0, h / 2}, {w, h / 2 + 3});
         Line(c, 0xFFFFFF, {w / 2, h - 1}, {w / 2 - 5, 0});
       }},
      {"lines along every edge",
       [](TCanvas& c) {
         Line(c, 0x0000FF, {0, 0}, {w, 0});
         Line(c, 0x00FF00, {w - 1, 0}, {w - 1, h});
         Line(c, 0xFF0000, {w - 1, h - 1}, {-1, h - 1});
         Line(c, 0xFFFFFF, {0, h - 1}, {0, -1});
       }},
      {"lines clipped at every side",
       [](TCanvas& c) {
         Line(c, 0x0000FF, {-30, -7}, {w + 40, h + 9});
         Line(c, 0x00FF00, {w + 3, -60}, {-9, h + 70});
         Line(c, 0xFF0000, {-2147483647, 5}, {2147483647, 6});
       }},
      {"lines outside and of no length",
       [](TCanvas& c) {
         Line(c, 0x0000FF, {-20, -20}, {-1, h + 20});
         Line(c, 0x00FF00, {w, 0}, {w + 30, h});
         Line(c, 0xFF0000, {5, 5}, {5, 5});
       }},
      {"points at the corners, on the edges and just outside",
       [](TCanvas& c) {
         for (const TPoint p : {TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{0, h - 1}, TPoint{w - 1, h - 1}, TPoint{w / 2, 0},
                                TPoint{0, h / 2}, TPoint{-1, 3}, TPoint{w, 3}, TPoint{3, -1}, TPoint{3, h}}) {
           c.SetPixel(p.x, p.y, 0x123456);
         }
       }},
      {"rectangles over the edges",
       [](TCanvas& c) {
         c.SetPenColor(0x00FF00);
         c.SetBrushColor(0xFF0000);
         c.Rectangle(-5, -5, 10, 12);
         c.Rectangle(w - 7, h - 3, w + 20, h + 20);
         c.SetBrushColor(0x00FF00);
         c.Rectangle(20, 30, 25, 31);
       }},
      {"a black rectangle over painted pixels, short of the whole picture",
       [](TCanvas& c) {
         Line(c, 0xFFFFFF, {0, 10}, {w, 10});
         c.SetPenColor(clBlack);
         c.SetBrushColor(clBlack);
         c.Rectangle(10, 0, w, h);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaddedCanvas padded;
    padded.ClearWhole();  // from here on the canvas knows the picture is black
    padded.Canvas().TakeChangedArea(1);
    const std::vector<std::uint32_t> black = padded.Pixels();
    c.paint(padded.Canvas());
    const std::vector<std::uint32_t> painted = padded.Pixels();
    EXPECT_EQ(PaintOutside(painted, w, padded.Canvas().PaintedArea()), "");
    EXPECT_EQ(ChangeOutside(black, painted, w, padded.Canvas().TakeChangedArea(100)), "");
    padded.ClearWhole();
    EXPECT_TRUE(padded.Pixels() == black);
    EXPECT_EQ(ChangeOutside(painted, black, w, padded.Canvas().TakeChangedArea(100)), "");
    EXPECT_EQ(padded.PaddingChanged(), "");
  }
}

// A window resized gets a fresh figure on a buffer of the new size, which may be memory the old
// picture was drawn in: from its first frame on, the new canvas shows what a whole clear shows.
TEST(DirtyAreas, AFrameAfterAResizeEqualsAWholeClear) {
  const TSaverSettings settings = PresetSettings("Default", "Lines");
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(160 * 120), 0);
  {
    MemoryCanvas before(buffer.data(), 160, 120, 160);
    WaveFigure figure = StartedWithMixedFactors(settings);
    for (int frame = 0; frame < 10; ++frame) figure.DrawStep(before, 160, 120);
  }
  for (const auto& size : {std::array<std::int32_t, 2>{97, 120}, std::array<std::int32_t, 2>{160, 61}}) {
    SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
    MemoryCanvas after(buffer.data(), size[0], size[1], 160);
    MemoryCanvas whole(size[0], size[1]);
    whole.TrackDirtyAreas(false);
    WaveFigure afterFigure = StartedWithMixedFactors(settings);
    WaveFigure wholeFigure = StartedWithMixedFactors(settings);
    for (int frame = 0; frame < 5; ++frame) {
      afterFigure.DrawStep(after, size[0], size[1]);
      wholeFigure.DrawStep(whole, size[0], size[1]);
      ASSERT_TRUE(PixelsOf(after) == PixelsOf(whole)) << "frame " << frame;
    }
  }
}

// Over a buffer the canvas did not start, whose content it cannot know, the first clear blackens
// and reports everything; the frames after it report only what they touch.
TEST(DirtyAreas, AForeignBufferIsClearedAndShownWholeOnce) {
  constexpr std::int32_t kWidth = 100;
  constexpr std::int32_t kHeight = 70;
  constexpr std::int32_t kStride = 103;
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kStride * kHeight), 0x00123456);
  MemoryCanvas canvas(buffer.data(), kWidth, kHeight, kStride);
  EXPECT_EQ(canvas.TakeChangedArea(4), (std::vector<TRect>{{0, 0, kWidth, kHeight}}));
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, kWidth, kHeight);
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kStride; ++x) {
      ASSERT_EQ(buffer[static_cast<std::size_t>(y * kStride + x)], x < kWidth ? 0u : 0x00123456u) << x << "," << y;
    }
  }
  EXPECT_EQ(canvas.TakeChangedArea(4), (std::vector<TRect>{{0, 0, kWidth, kHeight}}));
  canvas.SetPixel(20, 40, 0xFFFFFF);
  EXPECT_EQ(canvas.TakeChangedArea(4), (std::vector<TRect>{{16, 32, 32, 48}}));
  canvas.Rectangle(-5, -5, kWidth + 5, kHeight + 5);
  EXPECT_EQ(canvas.PixelAt(20, 40), clBlack);
  EXPECT_EQ(canvas.TakeChangedArea(4), (std::vector<TRect>{{16, 32, 32, 48}}));
  EXPECT_TRUE(canvas.TakeChangedArea(4).empty());
}

// An owner that asks for coarse tiles gets the changed area in them: a pixel, a line across tile
// borders and what their clear blackened, each in the 64-pixel tiles that hold it (what is painted
// stays in the area until a clear has blackened it).
TEST(DirtyAreas, ACanvasOfCoarseTilesGivesItsChangesInThem) {
  constexpr std::int32_t kWidth = 300;
  constexpr std::int32_t kHeight = 200;
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(kWidth * kHeight), 0);
  MemoryCanvas canvas(buffer.data(), kWidth, kHeight, kWidth, 64);
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, kWidth, kHeight);  // the first clear of a buffer it did not draw is whole
  EXPECT_EQ(canvas.TakeChangedArea(8), (std::vector<TRect>{{0, 0, kWidth, kHeight}}));
  canvas.SetPixel(70, 10, 0xFFFFFF);
  EXPECT_EQ(canvas.TakeChangedArea(8), (std::vector<TRect>{{64, 0, 128, 64}}));
  canvas.SetPenColor(0x00FF00);
  canvas.MoveTo(10, 150);
  canvas.LineTo(140, 150);
  EXPECT_EQ(canvas.TakeChangedArea(8), (std::vector<TRect>{{64, 0, 128, 64}, {0, 128, 192, 192}}));
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, kWidth, kHeight);
  EXPECT_EQ(canvas.TakeChangedArea(8), (std::vector<TRect>{{64, 0, 128, 64}, {0, 128, 192, 192}}));
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint32_t pixel) { return pixel == 0; }));
}

// A copy that failed leaves what it was to show on the screen still to be shown: the area a frame
// blackened stays in the changed area, with every later change, until the owner says it reached the
// screen; from then on only what is painted counts.
TEST(DirtyAreas, TheChangedAreaGrowsUntilItIsMarkedShown) {
  MemoryCanvas canvas(100, 70);
  canvas.TakeChangedArea(4);
  canvas.SetPixel(20, 40, 0xFFFFFF);
  EXPECT_EQ(canvas.TakeChangedArea(4), (std::vector<TRect>{{16, 32, 32, 48}}));
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, 100, 70);
  EXPECT_EQ(canvas.ChangedArea(4), (std::vector<TRect>{{16, 32, 32, 48}}));  // and its copy fails
  canvas.SetPixel(70, 10, 0xFFFFFF);
  EXPECT_EQ(canvas.ChangedArea(4), (std::vector<TRect>{{64, 0, 80, 16}, {16, 32, 32, 48}}));
  canvas.MarkChangedAreaShown();
  EXPECT_EQ(canvas.ChangedArea(4), (std::vector<TRect>{{64, 0, 80, 16}}));
}

// The owner takes the changed area, the canvas changes, and only then the owner says the area is
// shown (a host that does not hold the canvas's lock across its copy): what changed in between is
// not what was shown, and the next area holds it.
TEST(DirtyAreas, AChangeBetweenTakingTheAreaAndMarkingItShownStaysInTheNextArea) {
  MemoryCanvas canvas(100, 70);
  canvas.SetPixel(20, 40, 0xFFFFFF);
  EXPECT_EQ(canvas.ChangedArea(4), (std::vector<TRect>{{16, 32, 32, 48}}));
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, 100, 70);  // blackens the pixel the copy is showing white
  canvas.MarkChangedAreaShown();
  EXPECT_EQ(canvas.ChangedArea(4), (std::vector<TRect>{{16, 32, 32, 48}}));
}

struct LineCase {
  const char* name;
  TPoint from;
  TPoint to;
};

const LineCase kLines[] = {
    {"shallow right-down", {3, 5}, {190, 61}},
    {"shallow left-up", {190, 61}, {3, 5}},
    {"steep left-down", {150, 2}, {101, 97}},
    {"steep right-up", {101, 97}, {150, 2}},
    {"exact diagonal", {0, 0}, {99, 99}},
    {"horizontal", {7, 33}, {180, 33}},
    {"vertical", {44, 99}, {44, 0}},
    {"clipped at both ends", {-300, -40}, {500, 170}},
    {"from far outside", {-2147483647, -2147483647}, {150, 60}},
    {"between the farthest coordinates", {-2147483647, 2147483647}, {2147483647, -2147483647}},
    {"outside altogether", {-50, -5}, {-1, 90}},
};

// Whatever DrawLine paints lies in the tiles MarkLine marks.
TEST(DirtyAreas, MarkedTilesHoldEveryPixelOfALine) {
  for (const LineCase& line : kLines) {
    SCOPED_TRACE(line.name);
    MemoryCanvas canvas(200, 100);
    canvas.SetBrushColor(clBlack);
    canvas.SetPenColor(clBlack);
    canvas.Rectangle(0, 0, 200, 100);  // starts the record from a known black picture
    canvas.SetPenColor(0xFFFFFF);
    canvas.MoveTo(line.from.x, line.from.y);
    canvas.LineTo(line.to.x, line.to.y);
    EXPECT_EQ(PaintOutside(PixelsOf(canvas), 200, canvas.PaintedArea()), "");
  }
}

// A long diagonal marks a band of tiles along itself: a few tiles wide, far from its bounding box.
TEST(DirtyAreas, ADiagonalMarksABandNotItsBoundingBox) {
  const struct {
    const char* name;
    TPoint from;
    TPoint to;
    std::int64_t mostMarkedPixels;
  } cases[] = {
      // At most two tiles of 16 x 16 per tile crossed along the major axis; the bounding boxes are
      // 921600, 2072520 and 749905 pixels.
      {"down the main diagonal", {0, 0}, {960, 960}, 30720},  // 2 * 60 tiles of 256 pixels
      {"shallow", {0, 0}, {1919, 1079}, 61440},              // 2 * 120
      {"steep, drawn upwards", {5, 1079}, {700, 0}, 34816},  // 2 * 68
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DirtyTiles tiles(1920, 1080);
    MarkLine(tiles, c.from, c.to);
    EXPECT_LE(tiles.MarkedPixels(), c.mostMarkedPixels);
    EXPECT_GT(tiles.MarkedPixels(), 0);
  }
}

// The rectangles cover every marked tile, never more than asked for.
TEST(DirtyTiles, RectanglesCoverEveryMarkedTileWithinTheCount) {
  const struct {
    const char* name;
    std::vector<TRect> marks;
    std::size_t most;
    std::vector<TRect> expected;  // empty: only the coverage and the count are checked
  } cases[] = {
      {"nothing", {}, 4, {}},
      {"one pixel", {{5, 6, 6, 7}}, 4, {{0, 0, 16, 16}}},
      {"a block joins downwards", {{20, 20, 40, 60}}, 4, {{16, 16, 48, 64}}},
      {"the picture's edge clips", {{90, 60, 200, 200}}, 4, {{80, 48, 100, 70}}},
      {"two apart stay two", {{0, 0, 1, 1}, {90, 60, 91, 61}}, 4, {{0, 0, 16, 16}, {80, 48, 96, 64}}},
      {"two apart in one when asked for one", {{0, 0, 1, 1}, {90, 60, 91, 61}}, 1, {{0, 0, 96, 64}}},
      {"a scatter in three", {{1, 1, 2, 2}, {50, 3, 51, 4}, {17, 40, 18, 41}, {88, 66, 89, 67}, {33, 20, 34, 21}}, 3, {}},
      {"a scatter in one", {{1, 1, 2, 2}, {50, 3, 51, 4}, {17, 40, 18, 41}, {88, 66, 89, 67}}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DirtyTiles tiles(100, 70);
    for (const TRect& mark : c.marks) tiles.Mark(mark.Left, mark.Top, mark.Right, mark.Bottom);
    const std::vector<TRect> rects = tiles.Rectangles(c.most);
    const std::vector<bool> covered = Coverage(rects, 100, 70);
    EXPECT_LE(rects.size(), c.most);
    if (!c.expected.empty() || c.marks.empty()) {
      EXPECT_EQ(rects, c.expected);
    }
    for (std::int32_t y = 0; y < 70; ++y) {
      for (std::int32_t x = 0; x < 100; ++x) {
        if (tiles.IsMarked(x, y)) {
          ASSERT_TRUE(covered[static_cast<std::size_t>(y * 100 + x)]) << x << "," << y;
        }
      }
    }
  }
}

TEST(DirtyTiles, UniteAndResetKeepTheirRows) {
  DirtyTiles a(64, 64);
  DirtyTiles b(64, 64);
  a.MarkPixel(1, 1);
  b.MarkPixel(50, 40);
  a.Unite(b);
  EXPECT_TRUE(a.IsMarked(1, 1));
  EXPECT_TRUE(a.IsMarked(63, 47));
  EXPECT_FALSE(a.IsMarked(20, 20));
  EXPECT_EQ(a.MarkedPixels(), 2 * 256);
  a.Reset();
  EXPECT_TRUE(a.Empty());
  EXPECT_FALSE(b.Empty());
  EXPECT_THROW(a.Unite(DirtyTiles(64, 65)), std::invalid_argument);
  // cppcheck-suppress unusedScopedObject ; the constructor's refusal is what is tested
  EXPECT_THROW(DirtyTiles(10, 10, 12), std::invalid_argument);
}

}  // namespace
