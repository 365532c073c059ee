/*
 * Puts MemoryCanvas through a parameterised conformance suite, once with pixels of its own and
 * once over a caller's buffer, and then through direct tests. Two adapters hide that difference,
 * so the suite draws and reads back the same way on both. The direct tests cover the stored pixel
 * layout, refused arguments and clipped lines, which are compared with a larger picture or with
 * known pixels. The last test writes a canvas to a PPM file and compares the bytes.
 */
#include "wave/memory_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/canvas_conformance.h"
#include "support/ppm_file.h"
#include "wave/dib_pixel.h"

namespace {

class OwnedMemoryCanvas final : public CanvasUnderTest {
 public:
  OwnedMemoryCanvas(std::int32_t width, std::int32_t height) : canvas_(width, height) {}
  TCanvas& Canvas() override { return canvas_; }
  TColor PixelAt(std::int32_t x, std::int32_t y) override { return canvas_.PixelAt(x, y); }

 private:
  MemoryCanvas canvas_;
};

// Over a buffer with rows wider than the picture, whose padding must stay untouched.
class ExternalMemoryCanvas final : public CanvasUnderTest {
 public:
  static constexpr std::int32_t kPadding = 3;
  static constexpr std::uint32_t kPadPixel = 0xA5A5A5A5;

  ExternalMemoryCanvas(std::int32_t width, std::int32_t height)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>((width + kPadding) * height), 0),
        canvas_(pixels_.data(), width, height, width + kPadding) {
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = width; x < width + kPadding; ++x) pixels_[BufferIndex(x, y)] = kPadPixel;
    }
  }
  // The check runs on destruction, after the drawing is over and while pixels_ is still alive. It
  // uses EXPECT because gtest's fatal assertions do not compile in a destructor.
  ~ExternalMemoryCanvas() override {
    for (std::int32_t y = 0; y < height_; ++y) {
      for (std::int32_t x = width_; x < width_ + kPadding; ++x) {
        EXPECT_EQ(pixels_[BufferIndex(x, y)], kPadPixel) << "padding at " << x << "," << y;
      }
    }
  }
  TCanvas& Canvas() override { return canvas_; }
  TColor PixelAt(std::int32_t x, std::int32_t y) override { return canvas_.PixelAt(x, y); }

 private:
  // With width_ 8 a row takes 11 pixels, so (8, 1), the first padding pixel of the second row, is
  // at 1 * 11 + 8 = 19.
  std::size_t BufferIndex(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + kPadding) + static_cast<std::size_t>(x);
  }

  std::int32_t width_;
  std::int32_t height_;
  // Must stay declared before canvas_, which takes its data pointer on construction, and must not
  // be resized while canvas_ is in use.
  std::vector<std::uint32_t> pixels_;
  MemoryCanvas canvas_;
};

INSTANTIATE_TEST_SUITE_P(
    Memory, CanvasConformance,
    ::testing::Values(FactoryOf<OwnedMemoryCanvas>("Owned"), FactoryOf<ExternalMemoryCanvas>("External")),
    CanvasFactoryName);

// TColor keeps red in its low byte and the buffer keeps blue there, so the two trade places on the
// way in. The line covers the pen's route into the buffer; its end is left out, so LineTo(2, 0)
// paints only x = 1.
TEST(MemoryCanvas, StoresDibPixelsWithBlueInTheLowByte) {
  std::uint32_t pixels[2] = {};
  MemoryCanvas canvas(pixels, 2, 1, 2);
  canvas.SetPixel(0, 0, RGBColor(0x11, 0x22, 0x33));
  canvas.SetPenColor(RGBColor(0xAA, 0xBB, 0xCC));
  canvas.MoveTo(1, 0);
  canvas.LineTo(2, 0);
  EXPECT_EQ(pixels[0], 0x112233u);
  EXPECT_EQ(pixels[1], 0xAABBCCu);
  EXPECT_EQ(DibPixelFromColor(ColorFromDibPixel(0x00123456)), 0x00123456u);
}

TEST(MemoryCanvas, StartsBlackAndRejectsBadBuffers) {
  const MemoryCanvas canvas(3, 2);
  EXPECT_EQ(canvas.PixelAt(2, 1), clBlack);
  // x = 3 is one past the row, yet 0 * 3 + 3 is still an index among the six pixels, so a check of
  // the index alone would miss it.
  EXPECT_THROW((void)canvas.PixelAt(3, 0), std::out_of_range);
  // Four pixels would hold a 3 x 1 picture, but a stride of 2 is shorter than its row and is
  // refused for that alone.
  std::uint32_t pixels[4] = {};
  // cppcheck-suppress unusedScopedObject ; constructing it is what must throw
  EXPECT_THROW(MemoryCanvas(pixels, 3, 1, 2), std::invalid_argument);
  // cppcheck-suppress unusedScopedObject ; constructing it is what must throw
  EXPECT_THROW(MemoryCanvas(nullptr, 1, 1, 1), std::invalid_argument);
  MemoryCanvas empty(-4, 7);
  EXPECT_EQ(empty.Width(), 0);
  empty.SetPenColor(RGBColor(1, 2, 3));
  empty.MoveTo(-10, -10);
  empty.LineTo(10, 10);  // nothing to paint and nothing to crash on
  empty.Rectangle(-5, -5, 5, 5);
}

// A canvas that sees only a window of a larger picture: lines clipped to the window must paint
// exactly the pixels the unclipped line paints there.
struct Window {
  // The window covers x 50 to 86 and y 40 to 68 of the big picture, so lines can cross it from
  // every side and each of its pixels has a counterpart to compare with.
  static constexpr std::int32_t kBigWidth = 160;
  static constexpr std::int32_t kBigHeight = 120;
  static constexpr std::int32_t kLeft = 50;
  static constexpr std::int32_t kTop = 40;
  static constexpr std::int32_t kWidth = 37;
  static constexpr std::int32_t kHeight = 29;
};

TEST(MemoryCanvas, ClippingKeepsThePixelsOfTheWholeLine) {
  std::mt19937 random(20240501);
  std::uniform_int_distribution<std::int32_t> x(0, Window::kBigWidth - 1);
  std::uniform_int_distribution<std::int32_t> y(0, Window::kBigHeight - 1);
  for (int i = 0; i < 3000; ++i) {
    // Braced initialisers are evaluated from left to right, so x is drawn before y and the fixed
    // seed repeats the same lines in every run of one build.
    const TPoint from{x(random), y(random)};
    const TPoint to{x(random), y(random)};
    SCOPED_TRACE(testing::Message() << "(" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ")");
    MemoryCanvas big(Window::kBigWidth, Window::kBigHeight);
    big.SetPenColor(RGBColor(0xFF, 0xFF, 0xFF));
    big.MoveTo(from.x, from.y);
    big.LineTo(to.x, to.y);
    MemoryCanvas window(Window::kWidth, Window::kHeight);
    window.SetPenColor(RGBColor(0xFF, 0xFF, 0xFF));
    window.MoveTo(from.x - Window::kLeft, from.y - Window::kTop);
    window.LineTo(to.x - Window::kLeft, to.y - Window::kTop);
    int differences = 0;
    for (std::int32_t wy = 0; wy < Window::kHeight; ++wy) {
      for (std::int32_t wx = 0; wx < Window::kWidth; ++wx) {
        if (window.PixelAt(wx, wy) != big.PixelAt(wx + Window::kLeft, wy + Window::kTop)) ++differences;
      }
    }
    ASSERT_EQ(differences, 0);
  }
}

// Lines whose ends lie as far apart as 32-bit coordinates allow, where the exact pixels are known.
struct FarLineCase {
  const char* name;
  TPoint from, to;
  const char* row0;  // the two rows of an 8 x 2 surface
  const char* row1;
};

// The spans reach 2^32 - 1, more than a signed 32-bit difference can hold. Ties go to the upper
// row: with slope one half, x = 1 has y = 0.5 and stays in row 0, x = 2 has y = 1, and x = 3 has y
// = 1.5 and stays in row 1, while x = 4 is already below the surface.
TEST(MemoryCanvas, LinesBetweenTheFarthestCoordinatesStayExact) {
  const FarLineCase cases[] = {
      // Ideal y = 0.5 + (x + 0.5) / (2^32 - 1): just above one half from x = 0 on.
      {"just past half-way", {INT_MIN, 0}, {INT_MAX, 1}, "........", "PPPPPPPP"},
      {"just short of half-way", {INT_MIN, 1}, {INT_MAX, 0}, "PPPPPPPP", "........"},
      // Ideal y = 0.5 + x / (2^32 - 2): exactly half-way at x = 0, where the upper pixel is taken.
      {"half-way at x = 0", {INT_MIN + 1, 0}, {INT_MAX, 1}, "P.......", ".PPPPPPP"},
      // Slope 1/2 through (0, 0): half-way at every odd x.
      {"slope one half", {-2000000000, -1000000000}, {2000000000, 1000000000}, "PP......", "..PP...."},
      {"vertical", {3, INT_MIN}, {3, INT_MAX}, "...P....", "...P...."},
      {"horizontal, backwards", {INT_MAX, 1}, {INT_MIN, 1}, "........", "PPPPPPPP"},
  };
  for (const FarLineCase& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryCanvas canvas(8, 2);
    canvas.SetPenColor(RGBColor(0xFF, 0, 0));
    canvas.MoveTo(test.from.x, test.from.y);
    canvas.LineTo(test.to.x, test.to.y);
    std::string rows[2];
    for (std::int32_t y = 0; y < 2; ++y) {
      for (std::int32_t x = 0; x < 8; ++x) rows[y] += canvas.PixelAt(x, y) == clBlack ? '.' : 'P';
    }
    EXPECT_EQ(rows[0], test.row0);
    EXPECT_EQ(rows[1], test.row1);
  }
}

TEST(WritePpm, WritesRowsOfRedGreenBlue) {
  MemoryCanvas canvas(2, 1);
  canvas.SetPixel(0, 0, RGBColor(0x10, 0x20, 0x30));
  canvas.SetPixel(1, 0, RGBColor(0xFF, 0x00, 0x80));
  const std::string path = ::testing::TempDir() + "write_ppm_test.ppm";
  ASSERT_TRUE(WritePpm(path, canvas));
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file.is_open());
  char bytes[32] = {};
  file.read(bytes, sizeof bytes);
  const auto size = static_cast<std::size_t>(file.gcount());
  file.close();
  std::remove(path.c_str());
  // The header takes 11 bytes and the two pixels 6. The length is given because the 0x00 byte
  // would otherwise end the string early.
  EXPECT_EQ(std::string(bytes, size), std::string("P6\n2 1\n255\n\x10\x20\x30\xFF\x00\x80", 17));
}

}  // namespace
