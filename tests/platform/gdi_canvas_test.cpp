/*
 * Runs one shared set of canvas tests over two implementations, one drawing through GDI on a
 * memory DC and one drawing into a DIB. Small adapters give both the same face: a canvas to draw
 * on and a way to read a pixel back. The separate tests cover what the shared set is not given:
 * the state of the DC after a canvas is gone, the copy from a DIB to a DC, and sizes that are
 * refused.
 */
#include "support/gdi_canvas.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dib_canvas.h"
#include "platform/gdi_object.h"
#include "support/canvas_conformance.h"
#include "support/gdi_picture.h"

namespace {

class GdiCanvasOverMemoryDC final : public CanvasUnderTest {
 public:
  GdiCanvasOverMemoryDC(std::int32_t width, std::int32_t height) : picture_(width, height), canvas_(picture_.dc()) {}
  TCanvas& Canvas() override { return canvas_; }
  TColor PixelAt(std::int32_t x, std::int32_t y) override { return picture_.PixelAt(x, y); }

 private:
  // The picture has to come first, because the canvas is built on its DC and must be gone before
  // it.
  GdiPicture picture_;
  GdiCanvas canvas_;
};

class DibCanvasUnderTest final : public CanvasUnderTest {
 public:
  DibCanvasUnderTest(std::int32_t width, std::int32_t height) : canvas_(width, height) {}
  TCanvas& Canvas() override { return canvas_.Canvas(); }
  TColor PixelAt(std::int32_t x, std::int32_t y) override { return canvas_.Canvas().PixelAt(x, y); }

 private:
  DibCanvas canvas_;
};

INSTANTIATE_TEST_SUITE_P(
    Gdi, CanvasConformance,
    ::testing::Values(FactoryOf<GdiCanvasOverMemoryDC>("GdiCanvas"), FactoryOf<DibCanvasUnderTest>("DibCanvas")),
    CanvasFactoryName);

TEST(GdiCanvas, LeavesTheDCWithThePenAndBrushItFound) {
  GdiPicture picture(4, 4);
  // The pen and brush are declared before their selections, so at the end of the test they are
  // deselected before they are deleted.
  const auto pen = OrThrow(GdiObject<HPEN>(CreatePen(PS_SOLID, 1, RGB(1, 2, 3))), "CreatePen");
  const auto brush = OrThrow(GdiObject<HBRUSH>(CreateSolidBrush(RGB(4, 5, 6))), "CreateSolidBrush");
  const auto selectedPen = OrThrow(SelectInto(picture.dc(), pen.get()), "SelectObject");
  const auto selectedBrush = OrThrow(SelectInto(picture.dc(), brush.get()), "SelectObject");
  {
    GdiCanvas canvas(picture.dc());
    canvas.SetPenColor(RGBColor(0xFF, 0, 0));
    canvas.SetBrushColor(RGBColor(0, 0xFF, 0));
    canvas.Rectangle(0, 0, 4, 4);
    // Proves that the canvas did put a pen of its own into the DC. Otherwise the checks after the
    // block would pass without anything having been restored.
    EXPECT_NE(GetCurrentObject(picture.dc(), OBJ_PEN), pen.get());
  }
  EXPECT_EQ(GetCurrentObject(picture.dc(), OBJ_PEN), pen.get());
  EXPECT_EQ(GetCurrentObject(picture.dc(), OBJ_BRUSH), brush.get());
}

TEST(DibCanvas, PresentCopiesThePictureTopRowFirst) {
  DibCanvas picture(3, 2);
  MemoryCanvas& canvas = picture.Canvas();
  canvas.SetPixel(0, 0, RGBColor(0xFF, 0x00, 0x00));
  canvas.SetPixel(2, 0, RGBColor(0x00, 0xFF, 0x00));
  canvas.SetPixel(1, 1, RGBColor(0x12, 0x34, 0x56));
  GdiPicture target(5, 4);
  // A white ground tells a copied black pixel from one that was not touched.
  const auto white = OrThrow(SelectInto(target.dc(), GetStockObject(WHITE_BRUSH)), "SelectObject");
  ASSERT_TRUE(PatBlt(target.dc(), 0, 0, 5, 4, PATCOPY));

  ASSERT_TRUE(picture.Present(target.dc()));

  EXPECT_EQ(target.PixelAt(0, 0), RGBColor(0xFF, 0x00, 0x00));
  // This pixel was never set, so its black is the picture's own ground, copied over the white.
  EXPECT_EQ(target.PixelAt(1, 0), clBlack);
  EXPECT_EQ(target.PixelAt(2, 0), RGBColor(0x00, 0xFF, 0x00));
  // The picture has two rows, so a copy made upside down would put this pixel in row 0.
  EXPECT_EQ(target.PixelAt(1, 1), RGBColor(0x12, 0x34, 0x56));
  EXPECT_EQ(target.PixelAt(3, 0), RGBColor(0xFF, 0xFF, 0xFF));  // beyond the picture: untouched
  EXPECT_EQ(target.PixelAt(0, 2), RGBColor(0xFF, 0xFF, 0xFF));
}

TEST(DibCanvas, RefusesAnEmptySize) {
  // Zero and negative sizes are refused alike, in the width or in the height.
  EXPECT_THROW(DibCanvas(0, 10), std::invalid_argument);
  EXPECT_THROW(DibCanvas(10, -1), std::invalid_argument);
}

}  // namespace
