// The saver on a display of two monitors (tools/lib/wine.sh, xvfb_start_two_monitors): the layout is
// named by TIDEWISP_MONITOR_LAYOUT, the root window is #336699.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hosting/full_screen_form.h"
#include "platform/registry_settings_store.h"
#include "platform/window_handle.h"
#include "support/frame_comparison.h"
#include "support/full_screen_opening.h"
#include "support/message_pump.h"
#include "support/password_setup.h"
#include "support/pixel_capture.h"
#include "support/saver_windows.h"
#include "support/registry_sandbox.h"
#include "support/saver_process.h"
#include "support/stub_log.h"
#include "support/user_input.h"
#include "core/settings_rule.h"
#include "wave/saver_thread.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kMonitorWindowClass = "TidewispMonitorWindow";
constexpr std::uint32_t kRootColour = 0x336699;
constexpr RECT kPrimary{0, 0, 1024, 768};

struct Layout {
  const char* name;
  RECT second;
};

// Wine places the primary monitor at 0,0 whatever the X layout is.
constexpr Layout kLayouts[] = {
    {"side-by-side", {1024, 0, 1824, 600}},
    {"left", {-800, 0, 0, 600}},
};

std::optional<Layout> DisplayLayout() {
  const char* name = std::getenv("TIDEWISP_MONITOR_LAYOUT");
  if (name == nullptr) return std::nullopt;
  for (const Layout& layout : kLayouts) {
    if (std::string(name) == layout.name) return layout;
  }
  return std::nullopt;
}

RECT WindowRect(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Blocks of 16 by 16 pixels at the four corners and the middle of `monitor`, in screen coordinates.
std::vector<RECT> SampleBlocks(const RECT& monitor) {
  constexpr int kSide = 16;
  const int middleX = (monitor.left + monitor.right - kSide) / 2;
  const int middleY = (monitor.top + monitor.bottom - kSide) / 2;
  const int lefts[] = {monitor.left, monitor.right - kSide, monitor.left, monitor.right - kSide, middleX};
  const int tops[] = {monitor.top, monitor.top, monitor.bottom - kSide, monitor.bottom - kSide, middleY};
  std::vector<RECT> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(RECT{lefts[i], tops[i], lefts[i] + kSide, tops[i] + kSide});
  return blocks;
}

bool ShowsOnlyTheRoot(const RECT& block) {
  for (const std::uint32_t pixel :
       CaptureScreen(block.left, block.top, block.right - block.left, block.bottom - block.top)) {
    if ((pixel & 0xFFFFFF) != kRootColour) return false;
  }
  return true;
}

// A band across the middle of `monitor`, where the figure moves.
std::vector<std::uint32_t> CaptureBand(const RECT& monitor) {
  const int top = (monitor.top + monitor.bottom) / 2 - 100;
  return CaptureScreen(monitor.left, top, monitor.right - monitor.left, 200);
}

class MonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto layout = DisplayLayout();
    ASSERT_TRUE(layout) << "TIDEWISP_MONITOR_LAYOUT names no known layout; run these tests from tools/test";
    second = layout->second;
  }
  // Creates and shows the saver in this process, then forgets what the windows' appearance under a
  // still cursor may have counted.
  void Open() {
    closes = 0;
    form.emplace(store);
    OpenAsTheApplicationDoes(*form, closes);
  }

  RECT second{};
  RegistrySandbox sandbox;
  RegistrySettingsStore store{HKEY_CURRENT_USER, sandbox.path()};
  int closes = 0;
  std::optional<TfrmFullScreen> form;
};

TEST_F(MonitorsTest, TheDisplayHasTheTwoMonitorsOfTheLayout) {
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(POINT{second.left + 10, second.top + 10}, MONITOR_DEFAULTTONULL), &info));
  EXPECT_TRUE(SameRect(info.rcMonitor, second)) << Describe(info.rcMonitor);
  EXPECT_EQ(info.dwFlags & MONITORINFOF_PRIMARY, 0u);
}

struct InputCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  int sendsBeforeClose;  // the send that closes all windows; those before it close nothing
};

// In this process: the primary window's grace count, close attempt and stop cover the other window.
TEST_F(MonitorsTest, TheOtherMonitorsWindowAnimatesAndItsInputCountsForTheSaver) {
  const InputCase cases[] = {
      {"seventh move", WM_MOUSEMOVE, 0, 7},
      {"seventh button release", WM_LBUTTONUP, 0, 7},
      {"button press", WM_LBUTTONDOWN, 0, 1},
      {"key", WM_KEYDOWN, VK_SPACE, 1},
  };
  for (const InputCase& test : cases) {
    SCOPED_TRACE(test.name);
    Open();
    EXPECT_TRUE(SameRect(WindowRect(form->Handle()), kPrimary));
    ASSERT_EQ(form->MonitorWindows().size(), 1u);
    const TMonitorWindow& other = *form->MonitorWindows().front();
    EXPECT_TRUE(SameRect(WindowRect(other.Handle()), second)) << Describe(WindowRect(other.Handle()));
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(other.Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongPtrA(other.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(other.Stage()->ActiveAnimations(), 1);
    EXPECT_EQ(form->Stage()->ActiveAnimations(), 1);
    const int framesBefore = other.Stage()->PresentedFrames();
    EXPECT_TRUE(PumpMessagesUntil([&] { return other.Stage()->PresentedFrames() > framesBefore + 3; }, 5s))
        << "the other monitor's animation presents no frames";

    form->GraceCount = kGraceCount;  // the frames awaited above were served with the windows' input
    for (int send = 1; send <= test.sendsBeforeClose; ++send) {
      EXPECT_EQ(closes, 0) << "closed before send " << send;
      SendMessageA(other.Handle(), test.message, test.wParam, MAKELPARAM(20, 30));
    }
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->AnimationRunning());
    EXPECT_FALSE(other.AnimationRunning());
    const HWND otherWindow = other.Handle();
    form.reset();
    EXPECT_FALSE(IsWindow(otherWindow)) << "the other monitor's window outlived the saver";
  }
}

struct PasswordCase {
  const char* name;
  const char* verifierAnswer;
  bool ends;
};

// The system's password dialog comes once, over the primary screen's window, whichever window the key
// reached; a refused password leaves every monitor animating.
TEST_F(MonitorsTest, AKeyOnTheOtherMonitorAsksForThePasswordOnceOverThePrimary) {
  const PasswordCase cases[] = {
      {"refused", "0", false},
      {"accepted", "1", true},
  };
  for (const PasswordCase& test : cases) {
    SCOPED_TRACE(test.name);
    const PasswordSetup password(1, test.verifierAnswer);
    const StubLog log;
    Open();
    ASSERT_EQ(form->MonitorWindows().size(), 1u);
    const TMonitorWindow& other = *form->MonitorWindows().front();
    SendMessageA(other.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    if (test.ends) {
      // While the engines' last frames are awaited the windows still take input; it asks nothing more.
      SendMessageA(other.Handle(), WM_KEYDOWN, VK_SPACE, 0);
      SendMessageA(other.Handle(), WM_LBUTTONDOWN, 0, 0);
    }
    std::vector<std::string> verifications;
    for (const std::string& line : log.Lines()) {
      if (line.rfind("VerifyScreenSavePwd ", 0) == 0) verifications.push_back(line);
    }
    EXPECT_EQ(verifications,
              std::vector<std::string>{"VerifyScreenSavePwd " + std::to_string(PointerValueOf(form->Handle()))});
    EXPECT_EQ(closes, test.ends ? 1 : 0);
    EXPECT_EQ(form->AnimationRunning(), !test.ends);
    EXPECT_EQ(other.AnimationRunning(), !test.ends);
    form.reset();
  }
}

// The system's password dialog disables only its owner, the primary screen's window, and serves every
// window of the thread while it waits for the user: clicks and moves on the other monitor meanwhile
// start no close attempt inside this one. A refused password leaves both monitors animating; the next
// key asks again and an accepted password ends the saver.
TEST_F(MonitorsTest, InputOnTheOtherMonitorWhileThePasswordIsAskedForStartsNothing) {
  const PasswordSetup password(1, "0");
  const ScopedEnvironment dialog("TIDEWISP_VERIFY_DIALOG_MS", "1500");
  const StubLog log;
  Open();
  ASSERT_EQ(form->MonitorWindows().size(), 1u);
  const TMonitorWindow& other = *form->MonitorWindows().front();
  const POINT middle{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
  std::thread user([&] {
    std::this_thread::sleep_for(300ms);  // the dialog is open by then
    for (int i = 0; i < 3; ++i) ClickAt({middle.x + 7 * i, middle.y});
    for (int i = 0; i < 10; ++i) MoveMouseTo({middle.x + 3 * i, middle.y + 5 * i});
  });
  SendMessageA(form->Handle(), WM_KEYDOWN, VK_SPACE, 0);  // returns when the dialog has answered
  user.join();
  EXPECT_EQ(log.Count("VerifyScreenSavePwd "), 1) << "a password prompt opened inside another";
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form->AnimationRunning());
  EXPECT_TRUE(other.AnimationRunning());
  {
    const ScopedEnvironment accept("TIDEWISP_VERIFY_ANSWER", "1");
    SendMessageA(other.Handle(), WM_KEYDOWN, VK_SPACE, 0);
  }
  EXPECT_EQ(log.Count("VerifyScreenSavePwd "), 2);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(other.AnimationRunning());
  form.reset();
}

// At full speed the other monitor's window, too, shows an invalidated area whole within a few frames,
// served by the ordinary message loop.
TEST_F(MonitorsTest, TheOtherMonitorsWindowShowsAnInvalidatedAreaWholeAtFullSpeed) {
  TSaverSettings settings;
  settings.Speed = 5;
  ASSERT_TRUE(WriteSettings(store, settings));
  Open();
  ASSERT_EQ(form->MonitorWindows().size(), 1u);
  const TMonitorWindow& other = *form->MonitorWindows().front();
  ASSERT_TRUE(PumpMessagesUntil([&] { return other.Stage()->PresentedFrames() >= 5; }));
  SmearWindow(other.Handle());
  InvalidateRect(other.Handle(), nullptr, FALSE);
  const int smearedAt = other.Stage()->PresentedFrames();
  ASSERT_TRUE(PumpMessagesUntil([&] { return other.Stage()->PresentedFrames() >= smearedAt + 3; }));
  EXPECT_EQ(CompareWindowWithFrame(other.Handle(), other.Stage()->Frame().Canvas()).differing, 0);
  form.reset();
}

// Each monitor's run draws its random start from a generator of its own, seeded apart from every other
// screen's even when the runs start in the same millisecond; the primary screen's seeds from the clock.
TEST_F(MonitorsTest, EachMonitorsRunHasARandomStartOfItsOwn) {
  struct Start {
    RandomGenerator* generator;
    std::uint32_t seed;
  };
  std::vector<Start> starts;
  form.emplace([&](AnimationStage& stage, const RandomSource& random) {
    starts.push_back({random.generator, random.clock()});
    return stage.Start<TSaverThread>(store, random);
  });
  OpenAsTheApplicationDoes(*form, closes);
  ASSERT_EQ(starts.size(), 2u);
  constexpr std::uint32_t kDay = 86400000;
  EXPECT_EQ(starts[0].generator, &ProgramRandom());
  EXPECT_LT(starts[0].seed, kDay);
  EXPECT_NE(starts[1].generator, &ProgramRandom());
  EXPECT_GE(starts[1].seed, kDay);
  EXPECT_LT(starts[1].seed, 2 * kDay);
  form.reset();
}

struct EndingCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  int sends;
};

// The built saver as the system starts it: both monitors covered and animated, ended from the
// other monitor's window, and nothing of it left on either monitor.
TEST_F(MonitorsTest, TheSaverCoversAndAnimatesBothMonitorsAndEndsFromEither) {
  const EndingCase cases[] = {
      {"seventh mouse move", WM_MOUSEMOVE, 0, 7},
      {"key", WM_KEYDOWN, VK_SPACE, 1},
  };
  for (const EndingCase& test : cases) {
    SCOPED_TRACE(test.name);
    SaverProcess saver("/s");
    ASSERT_NE(WaitForFullScreenWindow(saver), nullptr) << "no full-screen window appeared";
    HWND other = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] { return (other = VisibleWindowOfProcess(saver.id(), kMonitorWindowClass)) != nullptr; }, 10s))
        << "no window on the other monitor";
    EXPECT_TRUE(SameRect(WindowRect(other), second)) << Describe(WindowRect(other));

    for (const RECT& monitor : {kPrimary, second}) {
      SCOPED_TRACE("monitor " + Describe(monitor));
      const auto first = CaptureBand(monitor);
      EXPECT_TRUE(PumpMessagesUntil([&] { return CaptureBand(monitor) != first; }, 5s)) << "the picture does not change";
      for (const RECT& block : SampleBlocks(monitor)) {
        EXPECT_FALSE(ShowsOnlyTheRoot(block)) << "the root shows at " << Describe(block);
      }
    }

    // The window's appearance under a still cursor may count as a move; a tick of the 2-second
    // timer forgives it. Should a tick fall between the moves, a second round decides.
    PumpMessagesFor(2200ms);
    for (int round = 0; round < 2 && Running(saver); ++round) {
      for (int send = 1; send < test.sends; ++send) SendFrom(other, test.message, test.wParam);
      EXPECT_EQ(WaitForSingleObject(saver.handle(), 300), static_cast<DWORD>(WAIT_TIMEOUT)) << "ended too early";
      SendFrom(other, test.message, test.wParam);
      WaitForSingleObject(saver.handle(), 5000);
    }
    EXPECT_EQ(saver.WaitForExit(), 0u);

    EXPECT_EQ(FindWindowA(kMonitorWindowClass, nullptr), nullptr);
    EXPECT_EQ(FindWindowA(nullptr, kFullScreenCaption), nullptr);
    for (const RECT& monitor : {kPrimary, second}) {
      for (const RECT& block : SampleBlocks(monitor)) {
        EXPECT_TRUE(PumpMessagesUntil([&] { return ShowsOnlyTheRoot(block); }, 2s))
            << "something is left at " << Describe(block);
      }
    }
  }
}

}  // namespace
