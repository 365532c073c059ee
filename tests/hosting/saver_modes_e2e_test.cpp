// The built saver started as the system starts it, checked from outside as another program sees it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/grace_count.h"
#include "platform/window_handle.h"
#include "support/message_pump.h"
#include "support/pixel_capture.h"
#include "support/saver_windows.h"
#include "support/saver_process.h"
#include "support/screensaver_running.h"
#include "support/test_window.h"

namespace {

using namespace std::chrono_literals;

HWND WindowOfProcess(const SaverProcess& saver, const char* className) {
  return VisibleWindowOfProcess(saver.id(), className);
}

TEST(FullScreenMode, CoversTheScreenAnimatesAndEndsOnAKey) {
  SaverProcess saver("/s");
  const HWND window = WaitForFullScreenWindow(saver);
  ASSERT_NE(window, nullptr) << "no full-screen window appeared";

  RECT bounds{};
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(bounds.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), true);

  const int middle = GetSystemMetrics(SM_CYSCREEN) / 2 - 150;
  const auto first = CaptureScreen(0, middle, GetSystemMetrics(SM_CXSCREEN), 300);
  EXPECT_TRUE(PumpMessagesUntil([&] { return CaptureScreen(0, middle, GetSystemMetrics(SM_CXSCREEN), 300) != first; }, 5s))
      << "the picture on the screen does not change";

  EXPECT_EQ(SendFrom(window, WM_SYSCOMMAND, SC_SCREENSAVE), 1);
  SendFrom(window, WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(saver.WaitForExit(), 0u);
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);
}

TEST(FullScreenMode, SeventhMouseMoveBetweenTicksEndsItSixDoNot) {
  SaverProcess saver("/s");
  const HWND window = WaitForFullScreenWindow(saver);
  ASSERT_NE(window, nullptr);
  // The window's appearance under a still cursor may already count as a move; a tick of the 2-second
  // timer forgives it.
  PumpMessagesFor(2200ms);

  // Six moves and a seventh take milliseconds; should a tick fall between them all the same, the
  // seventh is let pass and a second round decides.
  for (int round = 0; round < 2 && Running(saver); ++round) {
    SCOPED_TRACE(round);
    for (int move = 0; move < kGraceCount; ++move) SendFrom(window, WM_MOUSEMOVE);
    EXPECT_EQ(WaitForSingleObject(saver.handle(), 500), static_cast<DWORD>(WAIT_TIMEOUT)) << "six moves ended it";
    SendFrom(window, WM_MOUSEMOVE);
    WaitForSingleObject(saver.handle(), 5000);
  }
  EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST(PreviewMode, PlaysInAChildOfTheGivenWindowUntilItGoes) {
  TestWindow parent(100, 200, 152, 112);
  const auto value = static_cast<std::int32_t>(PointerValueOf(parent.handle()));
  SaverProcess saver("/p " + std::to_string(value));
  HWND child = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    child = FindWindowExA(parent.handle(), nullptr, "Corvina2ScreenSaverPreview", nullptr);
    return child != nullptr || !Running(saver);
  }, 30s));
  ASSERT_NE(child, nullptr) << "no preview child appeared";
  PumpMessagesUntil([&] { return IsWindowVisible(child) != FALSE; }, 5s);  // shown at the end of its creation

  char title[32] = {};
  GetWindowTextA(child, title, sizeof title);
  EXPECT_STREQ(title, "Lumenbox");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE)), 0x58000000u);
  RECT childRect{};
  GetWindowRect(child, &childRect);
  EXPECT_EQ(childRect.left, 100);
  EXPECT_EQ(childRect.top, 200);
  EXPECT_EQ(childRect.right - childRect.left, 152);
  EXPECT_EQ(childRect.bottom - childRect.top, 112);

  PumpMessagesFor(300ms);  // the preview runs a while, then its box goes away
  EXPECT_TRUE(Running(saver));
  parent.Destroy();
  PumpMessagesUntil([&] { return !Running(saver); }, 30s);
  EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST(SaverModes, HandleThatNamesNoWindowEndsAtOnceWithStatusZero) {
  const char* const cases[] = {"/p 12ab", "/p -1", "/p 0", "/p $7FFF0001", "/a 0"};
  for (const char* arguments : cases) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunSaver(arguments, 15s), 0u);
  }
}

// Faults injected into the saver's forms as the product runs them: every one ends in the message box,
// titled with the application's title where it has one, with the system put back before the box
// shows (the full-screen window hidden or gone, the saver flag off, the dialog's owner enabled and in
// front); OK ends the process with status 1.
struct FaultCase {
  const char* fault;
  const char* boxTitle;  // the application's title: "Tidewisp" in full screen, none in the dialog's modes
  const char* message;
  bool withOwner;
};

TEST(SaverErrors, EveryFaultIsShownWithTheSystemPutBackAndEndsWithStatusOne) {
  const FaultCase cases[] = {
      {"frame", "Tidewisp", "The frame could not be drawn.", false},
      {"show", "Tidewisp", "The animation cannot be started.", false},
      {"hook", "Tidewisp", "A window's hook failed.", false},
      {"dialog-create", "", "The settings cannot be read.", true},
      {"dialog-ok", "", "The settings cannot be written.", true},
  };
  for (const FaultCase& test : cases) {
    SCOPED_TRACE(test.fault);
    TestWindow owner(10, 10, 300, 200, "Tidewisp test owner");
    SetForegroundWindow(owner.handle());
    std::string arguments = test.fault;
    if (test.withOwner) arguments += " " + std::to_string(PointerValueOf(owner.handle()));
    SaverProcess saver(TIDEWISP_FAILING_PROBE_PATH, arguments);
    if (std::string(test.fault) == "dialog-ok") {
      HWND dialog = nullptr;
      ASSERT_TRUE(PumpMessagesUntil([&] {
        dialog = WindowOfProcess(saver, "TfrmConfig");
        return dialog != nullptr || !Running(saver);
      }, 30s)) << "no dialog";
      EXPECT_FALSE(IsWindowEnabled(owner.handle()));
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    }
    HWND box = nullptr;
    ASSERT_TRUE(PumpMessagesUntil([&] {
      box = WindowOfProcess(saver, "#32770");
      return box != nullptr || !Running(saver);
    }, 30s));
    ASSERT_NE(box, nullptr) << "no error box";
    char title[64] = {};
    GetWindowTextA(box, title, sizeof title);
    EXPECT_STREQ(title, test.boxTitle);
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the box's message is its static control
    EXPECT_STREQ(text, test.message);
    const HWND window = FindWindowA(nullptr, kFullScreenCaption);
    EXPECT_TRUE(window == nullptr || !IsWindowVisible(window)) << "the full-screen window hides the box";
    EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);
    EXPECT_TRUE(IsWindowEnabled(owner.handle()));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(saver.WaitForExit(), 1u);
  }
}

}  // namespace
