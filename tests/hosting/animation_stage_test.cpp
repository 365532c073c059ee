#include "hosting/animation_stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/presets.h"
#include "support/heavy_settings.h"
#include "support/memory_settings_store.h"
#include "support/message_pump.h"
#include "support/pixel_capture.h"
#include "support/test_window.h"
#include "wave/saver_thread.h"

namespace {

constexpr int kWidth = 301;  // odd, so no row of tiles or run of copies ends on a tile edge
constexpr int kHeight = 207;

// What the window shows, compared with the frame the stage composed: the number of pixels that
// differ, and of figure (not black) pixels in the frame.
struct Comparison {
  int differing = 0;
  int figurePixels = 0;
};

Comparison CompareWindowWithFrame(HWND window, const AnimationStage& stage) {
  const HDC windowDC = GetDC(window);
  const std::vector<std::uint32_t> shown = CapturePixels(windowDC, 0, 0, kWidth, kHeight);
  ReleaseDC(window, windowDC);
  Comparison result;
  if (shown.size() != static_cast<std::size_t>(kWidth) * kHeight) {
    ADD_FAILURE() << "no capture";
    return result;
  }
  const MemoryCanvas& frame = stage.Frame().Canvas();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const TColor color = frame.PixelAt(x, y);
      const std::uint32_t pixel = shown[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] & 0xFFFFFF;
      if (color != clBlack) ++result.figurePixels;
      if (RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel)) != color) ++result.differing;
    }
  }
  return result;
}

// Something else's paint over the whole window, as a window that covered it would leave behind.
void SmearWindow(HWND window) {
  const HDC dc = GetDC(window);
  const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, white);
  GdiFlush();
  ReleaseDC(window, dc);
}

struct StageCase {
  const char* name;
  TSaverSettings settings;
  bool changesOnly;
};

std::vector<StageCase> StageCases() {
  TSaverSettings defaults;
  defaults.Speed = 5;
  TSaverSettings preset9 = WithPreset(defaults, *PresetNamed("Preset9"));
  TSaverSettings heavy = HeavySettings();
  heavy.Speed = 5;
  return {{"Default, changes only", defaults, true},
          {"Preset9, changes only", preset9, true},
          {"heavy, changes only", heavy, true},
          {"Default, whole frames", defaults, false}};
}

// After frames, the window shows exactly the composed frame, also when only the changed parts of
// each frame were copied; and a window painted over by something else shows the whole frame again
// after its WM_PAINT, before any further frame.
TEST(AnimationStage, TheWindowShowsEveryFrameExactlyAndARepaintShowsItWhole) {
  for (const StageCase& c : StageCases()) {
    SCOPED_TRACE(c.name);
    const TestWindow window(0, 0, kWidth, kHeight);
    MemorySettingsStore store;
    store.StoreAll(c.settings);
    AnimationStage stage(window.handle(), kWidth, kHeight);
    stage.ShowChangesOnly(c.changesOnly);
    const SaverThreadRef animation = stage.Start<TSaverThread>(store);
    for (const int frames : {1, 2, 5, 20, 40}) {
      SCOPED_TRACE("after " + std::to_string(frames) + " pictures");
      ASSERT_TRUE(PumpMessagesUntil([&] { return stage.PresentedFrames() >= frames; }));
      // Frames are drawn on this thread only while it serves messages, so nothing changes in between.
      const Comparison comparison = CompareWindowWithFrame(window.handle(), stage);
      EXPECT_EQ(comparison.differing, 0);
      if (frames > 1) {
        EXPECT_GT(comparison.figurePixels, 0) << "no figure drawn";
      }
    }
    SmearWindow(window.handle());
    EXPECT_GT(CompareWindowWithFrame(window.handle(), stage).differing, 0) << "the smear did not reach the window";
    InvalidateRect(window.handle(), nullptr, FALSE);
    UpdateWindow(window.handle());  // WM_PAINT, sent: no frame runs meanwhile
    EXPECT_EQ(CompareWindowWithFrame(window.handle(), stage).differing, 0) << "after the repaint";
    animation.Terminate();
  }
}

}  // namespace
