#include "hosting/animation_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/presets.h"
#include "platform/display_refresh.h"
#include "support/display_state.h"
#include "support/heavy_settings.h"
#include "support/memory_settings_store.h"
#include "support/message_pump.h"
#include "support/frame_comparison.h"
#include "support/test_window.h"
#include "wave/saver_thread.h"

namespace {

constexpr int kWidth = 301;  // odd, so no row of tiles or run of copies ends on a tile edge
constexpr int kHeight = 207;

FrameComparison CompareWindowWithFrame(HWND window, const AnimationStage& stage) {
  return CompareWindowWithFrame(window, stage.Frame().Canvas());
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
  TSaverSettings defaultSpeed;
  return {{"Default at speed 4: copies paced to the display", defaultSpeed, true},
          {"Default, changes only", defaults, true},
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
      const FrameComparison comparison = CompareWindowWithFrame(window.handle(), stage);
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

// The preview's kind of window: a disabled child with its parent's DC whose WM_PAINT gets the
// default processing, which paints nothing.
class PreviewKindOfChild {
 public:
  explicit PreviewKindOfChild(HWND parent) {
    window_ = CreateTestWindow("TidewispTestPreviewKind", DefWindowProcA, WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0,
                               kWidth, kHeight, parent, "", CS_PARENTDC);
  }
  ~PreviewKindOfChild() {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  PreviewKindOfChild(const PreviewKindOfChild&) = delete;
  PreviewKindOfChild& operator=(const PreviewKindOfChild&) = delete;
  HWND handle() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// At full speed a request for the next frame is posted almost all the time, and WM_PAINT comes only
// when no posted message waits: an area invalidated and nothing else done (no UpdateWindow, which
// sends WM_PAINT at once) is shown whole by the frames that follow, on a top-level window and on the
// preview's kind of child alike.
TEST(AnimationStage, AnInvalidatedWindowIsShownWholeWithinAFewFramesAtFullSpeed) {
  TSaverSettings settings;
  settings.Speed = 5;
  MemorySettingsStore store;
  store.StoreAll(settings);
  for (const bool child : {false, true}) {
    SCOPED_TRACE(child ? "preview's kind of child" : "top-level window");
    const TestWindow topLevel(0, 0, kWidth, kHeight);
    std::optional<PreviewKindOfChild> preview;
    if (child) preview.emplace(topLevel.handle());
    const HWND window = child ? preview->handle() : topLevel.handle();
    ASSERT_NE(window, nullptr);
    AnimationStage stage(window, kWidth, kHeight);
    const SaverThreadRef animation = stage.Start<TSaverThread>(store);
    ASSERT_TRUE(PumpMessagesUntil([&] { return stage.PresentedFrames() >= 5; }));
    SmearWindow(window);
    InvalidateRect(window, nullptr, FALSE);
    const int smearedAt = stage.PresentedFrames();
    ASSERT_TRUE(PumpMessagesUntil([&] { return stage.PresentedFrames() >= smearedAt + 3; }));
    EXPECT_EQ(CompareWindowWithFrame(window, stage).differing, 0);
    animation.Terminate();
  }
}

MemorySettingsStore StoreAtSpeed(std::int32_t speed) {
  TSaverSettings settings;
  settings.Speed = speed;
  MemorySettingsStore store;
  store.StoreAll(settings);
  return store;
}

// At speed 4 (a 5 ms pause) the engine finishes more frames than a display shows: every frame is still
// drawn, but the window gets at most one copy per refresh interval. At speed 5 every frame is copied.
TEST(AnimationStage, CopiesFollowTheDisplayUnlessEveryStepIsAskedFor) {
  for (const std::int32_t speed : {4, 5}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    const TestWindow window(0, 0, kWidth, kHeight);
    MemorySettingsStore store = StoreAtSpeed(speed);
    AnimationStage stage(window.handle(), kWidth, kHeight);
    const SaverThreadRef animation = stage.Start<TSaverThread>(store);
    ASSERT_TRUE(PumpMessagesUntil([&] { return stage.PresentedFrames() >= 2; }));
    const int finishedBefore = stage.FinishedFrames();
    const int presentedBefore = stage.PresentedFrames();
    const auto began = std::chrono::steady_clock::now();
    PumpMessagesFor(std::chrono::milliseconds(2000));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const int finished = stage.FinishedFrames() - finishedBefore;
    const int presented = stage.PresentedFrames() - presentedBefore;
    std::cout << "speed " << speed << ": " << finished / seconds << " frames/s finished, " << presented / seconds
              << " copied\n";
    EXPECT_GT(finished, 0);
    if (speed == 5) {
      EXPECT_EQ(presented, finished);
    } else {
      const double refreshesPerSecond = 1e9 / static_cast<double>(RefreshIntervalOf(window.handle()).count());
      EXPECT_LE(presented, static_cast<int>(seconds * refreshesPerSecond) + 2);
      EXPECT_LE(presented, finished);
    }
    animation.Terminate();
  }
}

// The notification the system sends when the display goes off holds the frames: none is drawn and the
// saver uses next to no processor time; when it comes back, the figure goes on and is shown whole.
// Every display setting the stage may be registered for does so: the display of the saver's session
// (Windows 8 and later), the console's (where the session's is refused) and the monitor's power (before
// Windows 8). A notification of another setting, or a state the stage does not know, changes nothing.
TEST(AnimationStage, WhileTheDisplayIsOffNoFrameIsDrawn) {
  const TestWindow window(0, 0, kWidth, kHeight);
  MemorySettingsStore store = StoreAtSpeed(5);
  AnimationStage stage(window.handle(), kWidth, kHeight);
  const SaverThreadRef animation = stage.Start<TSaverThread>(store);
  ASSERT_TRUE(PumpMessagesUntil([&] { return stage.FinishedFrames() >= 5; }));

  const struct {
    const char* name;
    GUID setting;
    std::chrono::milliseconds off;
    bool measureProcessor;
  } displays[] = {
      {"the session's display", kSessionDisplayStatusSetting, std::chrono::milliseconds(3000), true},
      {"the console's display", kConsoleDisplayStateSetting, std::chrono::milliseconds(600), false},
      {"the monitor's power", kMonitorPowerOnSetting, std::chrono::milliseconds(600), false},
  };
  for (const auto& display : displays) {
    SCOPED_TRACE(display.name);
    SendPowerSetting(window.handle(), display.setting, 0);
    PumpMessagesFor(std::chrono::milliseconds(200));  // a frame already asked for still finishes
    const int offAt = stage.FinishedFrames();
    const double processorBefore = ProcessorSeconds();
    // Waking only every 100 ms, the loop itself costs next to nothing: what the process uses is the stage's.
    PumpMessagesFor(display.off, std::chrono::milliseconds(100));
    const double processorUsed = ProcessorSeconds() - processorBefore;
    EXPECT_EQ(stage.FinishedFrames(), offAt) << "frames drawn while the display was off";
    if (display.measureProcessor) {
      EXPECT_LT(processorUsed, 0.3) << "processor seconds in 3 s with the display off";
      std::cout << "display off: " << processorUsed << " processor seconds in 3 s\n";
    }

    SmearWindow(window.handle());
    SendPowerSetting(window.handle(), display.setting, 1);
    EXPECT_EQ(CompareWindowWithFrame(window.handle(), stage).differing, 0) << "not shown whole when it came back";
    ASSERT_TRUE(PumpMessagesUntil([&] { return stage.FinishedFrames() >= offAt + 10; }));
  }

  constexpr GUID kOtherSetting = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  for (const auto& [setting, state] :
       {std::pair{kOtherSetting, DWORD{0}}, std::pair{kSessionDisplayStatusSetting, DWORD{7}}}) {
    SendPowerSetting(window.handle(), setting, state);
    const int before = stage.FinishedFrames();
    EXPECT_TRUE(PumpMessagesUntil([&] { return stage.FinishedFrames() >= before + 10; }, std::chrono::seconds(5)))
        << "an unknown notification stopped the frames";
  }
  animation.Terminate();
}

}  // namespace
