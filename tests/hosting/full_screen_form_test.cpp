#include "hosting/full_screen_form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/settings_rule.h"
#include "hosting/password_hooks.h"
#include "platform/registry_settings_store.h"
#include "platform/uncaught_error.h"
#include "platform/window_handle.h"
#include "support/cursor_counter.h"
#include "support/failing_animation.h"
#include "support/frame_comparison.h"
#include "support/full_screen_opening.h"
#include "support/message_pump.h"
#include "support/password_setup.h"
#include "support/pixel_capture.h"
#include "support/prefix_state_lock.h"
#include "support/registry_sandbox.h"
#include "support/saved_registry_value.h"
#include "support/screensaver_running.h"
#include "support/stub_log.h"
#include "support/system_directory_stub.h"
#include "support/user_input.h"

namespace {

using namespace std::chrono_literals;

struct Input {
  const char* name;
  UINT message;
  WPARAM wParam = 0;
};

const Input kMove{"move", WM_MOUSEMOVE};
const Input kLeftUp{"left up", WM_LBUTTONUP};
const Input kKey{"key", WM_KEYDOWN, VK_SPACE};

class FullScreenFormTest : public ::testing::Test {
 protected:
  FullScreenFormTest()
      : previousHandler_(SetUncaughtErrorHandler([this](std::exception_ptr error) { errors.push_back(error); })),
        cursorBefore(CursorDisplayCounter()) {}
  ~FullScreenFormTest() override {
    form.reset();
    SetUncaughtErrorHandler(std::move(previousHandler_));
  }

  // Creates and shows the window as the application would, then forgets what its appearance under
  // a still cursor may have counted.
  void Open() { OpenWith(nullptr); }
  // As Open, playing what `startAnimation` starts in place of the wave when it is given.
  void OpenWith(TfrmFullScreen::AnimationStarter startAnimation) {
    if (startAnimation) {
      form.emplace(std::move(startAnimation));
    } else {
      form.emplace(store);
    }
    OpenAsTheApplicationDoes(*form, closes);
  }
  LRESULT Send(const Input& input) {
    return SendMessageA(form->Handle(), input.message, input.wParam, MAKELPARAM(20, 30));
  }
  bool Closed() const { return closes > 0; }
  // The default settings at speed `speed`, for the engines created from now on.
  void StoreSpeed(std::int32_t speed) {
    TSaverSettings settings;
    settings.Speed = speed;
    ASSERT_TRUE(WriteSettings(store, settings));
  }

  FrameComparison CompareWindowWithFrame() const {
    return ::CompareWindowWithFrame(form->Handle(), form->Stage()->Frame().Canvas());
  }

  UncaughtErrorHandler previousHandler_;
  std::vector<std::exception_ptr> errors;
  const int cursorBefore;
  int closes = 0;
  RegistrySandbox sandbox;
  RegistrySettingsStore store{HKEY_CURRENT_USER, sandbox.path()};
  std::optional<TfrmFullScreen> form;
};

TEST_F(FullScreenFormTest, CoversThePrimaryScreenAsATopMostBorderlessWindow) {
  Open();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  RECT bounds{};
  ASSERT_TRUE(GetWindowRect(form->Handle(), &bounds));
  EXPECT_EQ(bounds.left, 0);
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, width);
  EXPECT_EQ(bounds.bottom, height);
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(form->Handle(), GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  char caption[64] = {};
  GetWindowTextA(form->Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Full Screen - Screen Saver Window ");
  ASSERT_NE(form->Stage(), nullptr);
  EXPECT_EQ(form->Stage()->Rect(), (TRect{0, 0, width, height}));
  EXPECT_TRUE(form->MonitorWindows().empty()) << "one monitor, one window";
  EXPECT_EQ(FindWindowA("TidewispMonitorWindow", nullptr), nullptr);
}

TEST_F(FullScreenFormTest, TellsTheSystemASaverRunsUntilItStops) {
  Open();
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), true);
  Send(kKey);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);
}

struct GraceCase {
  const char* name;
  std::vector<Input> inputs;
  int closesAt;  // index of the input that starts the close attempt; -1: none does
};

// The sequences are written out rather than built from kGraceCount, so they also pin its value.
TEST_F(FullScreenFormTest, GraceCounterLetsSixMovesOrReleasesPass) {
  const Input down{"left down", WM_LBUTTONDOWN};
  const GraceCase cases[] = {
      {"six moves", {kMove, kMove, kMove, kMove, kMove, kMove}, -1},
      {"seven moves", {kMove, kMove, kMove, kMove, kMove, kMove, kMove}, 6},
      {"seven releases", {kLeftUp, kLeftUp, kLeftUp, kLeftUp, kLeftUp, kLeftUp, kLeftUp}, 6},
      {"moves and releases", {kMove, kLeftUp, kMove, kLeftUp, kMove, kLeftUp, kLeftUp}, 6},
      {"left press", {down}, 0},
      {"right press", {{"right down", WM_RBUTTONDOWN}}, 0},
      {"middle press", {{"middle down", WM_MBUTTONDOWN}}, 0},
      {"extra press", {{"x down", WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1)}}, 0},
      {"press counts nothing, ends at once", {kMove, kMove, down}, 2},
      {"key", {kKey}, 0},
      {"system key F10", {{"F10", WM_SYSKEYDOWN, VK_F10}}, 0},
  };
  for (const GraceCase& test : cases) {
    SCOPED_TRACE(test.name);
    closes = 0;
    Open();
    for (std::size_t index = 0; index < test.inputs.size(); ++index) {
      SCOPED_TRACE(test.inputs[index].name);
      EXPECT_EQ(Closed(), false) << "closed before input " << index;
      Send(test.inputs[index]);
      EXPECT_EQ(Closed(), static_cast<int>(index) >= test.closesAt && test.closesAt >= 0);
    }
    EXPECT_EQ(form->AnimationRunning(), !Closed());
    form.reset();
    EXPECT_EQ(CursorDisplayCounter(), cursorBefore);
  }
}

// At full speed a request for the next frame is posted almost all the time; the system's WM_TIMER
// comes only when no posted message waits, so the refill must not depend on it.
TEST_F(FullScreenFormTest, TimerTickRefillsTheGraceCountAtAnySpeed) {
  for (const std::int32_t speed : {4, 5}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    StoreSpeed(speed);
    closes = 0;
    Open();
    for (int i = 0; i < kGraceCount - 1; ++i) Send(kMove);
    ASSERT_EQ(form->GraceCount, 1);
    ASSERT_TRUE(PumpMessagesUntil([&] { return form->GraceCount == kGraceCount; }, 5000ms)) << "no tick within 5 s";
    for (int i = 0; i < kGraceCount; ++i) Send(kMove);
    EXPECT_FALSE(Closed());
    Send(kMove);
    EXPECT_TRUE(Closed());
    form.reset();
  }
}

// Whatever invalidates part of the window (the password dialog going, another window that lay over
// it) is shown whole within a few frames, served by the ordinary message loop, at any speed.
TEST_F(FullScreenFormTest, AnInvalidatedAreaIsShownWholeWithinAFewFramesAtAnySpeed) {
  for (const std::int32_t speed : {4, 5}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    StoreSpeed(speed);
    Open();
    ASSERT_TRUE(PumpMessagesUntil([&] { return form->Stage()->PresentedFrames() >= 5; }));
    SmearWindow(form->Handle());
    InvalidateRect(form->Handle(), nullptr, FALSE);
    const int smearedAt = form->Stage()->PresentedFrames();
    ASSERT_TRUE(PumpMessagesUntil([&] { return form->Stage()->PresentedFrames() >= smearedAt + 3; }));
    EXPECT_EQ(CompareWindowWithFrame().differing, 0);
    form.reset();
  }
}

TEST_F(FullScreenFormTest, AnswersTheScreenSaveCommandWithOneAndGoesOn) {
  Open();
  EXPECT_EQ(SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 1);
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(form->AnimationRunning());
}

TEST_F(FullScreenFormTest, OtherSystemCommandsGetTheDefaultHandling) {
  Open();
  SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);  // becomes WM_CLOSE, then FormClose
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(form->AnimationRunning());
  EXPECT_EQ(CursorDisplayCounter(), cursorBefore);
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);
}

TEST_F(FullScreenFormTest, EraseBackgroundPaintsNothing) {
  Open();
  ASSERT_TRUE(PumpMessagesUntil([&] { return form->Stage()->PresentedFrames() >= 5; }));
  const HDC dc = GetDC(form->Handle());
  EXPECT_EQ(SendMessageA(form->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
  ReleaseDC(form->Handle(), dc);
  const FrameComparison compared = CompareWindowWithFrame();
  EXPECT_GT(compared.figurePixels, 0) << "no figure drawn";
  EXPECT_EQ(compared.differing, 0) << "the erase painted over the last frame";
}

TEST_F(FullScreenFormTest, ShowingAgainStartsNoSecondEngine) {
  Open();
  form->Show();
  EXPECT_EQ(form->Stage()->ActiveAnimations(), 1);
}

TEST_F(FullScreenFormTest, EveryFrameReachesTheWindowWhole) {
  Open();
  ASSERT_TRUE(PumpMessagesUntil([&] { return form->Stage()->PresentedFrames() >= 5; }));
  const FrameComparison compared = CompareWindowWithFrame();
  EXPECT_GT(compared.figurePixels, 0) << "no figure drawn";
  EXPECT_EQ(compared.differing, 0);
}

struct PasswordCase {
  const char* name;
  std::optional<std::int32_t> flag;
  std::optional<const char*> verifierAnswer;  // empty: no verifier library
  bool ends;
  int cursorAfter;  // relative to before the saver
  std::vector<std::string> verifierCalls;  // "" stands for the window's handle
};

TEST_F(FullScreenFormTest, CloseAttemptAsksForThePasswordWhenOneIsSet) {
  const PasswordCase cases[] = {
      {"no flag", std::nullopt, "1", true, 0, {}},
      {"flag 0", 0, "1", true, 0, {}},
      {"accepted", 1, "1", true, 0, {"VerifyScreenSavePwd"}},
      {"refused", 1, "0", false, -1, {"VerifyScreenSavePwd"}},
      {"refused, low byte 0", -7, "0x100", false, -1, {"VerifyScreenSavePwd"}},
      {"verifier missing", 1, std::nullopt, true, 0, {}},
  };
  for (const PasswordCase& test : cases) {
    SCOPED_TRACE(test.name);
    const PasswordSetup password(test.flag, test.verifierAnswer);
    const StubLog log;
    closes = 0;
    Open();
    form->GraceCount = 2;
    Send(kKey);
    EXPECT_EQ(Closed(), test.ends);
    EXPECT_EQ(form->AnimationRunning(), !test.ends);
    EXPECT_EQ(form->GraceCount, test.flag.value_or(0) != 0 ? kGraceCount : 2);
    EXPECT_EQ(CursorDisplayCounter(), cursorBefore + test.cursorAfter);
    std::vector<std::string> calls;
    for (const std::string& line : log.Lines()) {
      if (line.rfind("VerifyScreenSavePwd ", 0) == 0) {
        calls.emplace_back("VerifyScreenSavePwd");
        EXPECT_EQ(line, "VerifyScreenSavePwd " + std::to_string(PointerValueOf(form->Handle())));
      }
    }
    EXPECT_EQ(calls, test.verifierCalls);
    form.reset();
    EXPECT_EQ(CursorDisplayCounter(), cursorBefore) << "a window destroyed while animating stops first";
  }
}

TEST_F(FullScreenFormTest, RefusedPasswordLeavesTheSaverAsItWas) {
  const PasswordSetup password(1, "0");
  Open();
  Send({"Alt+F4", WM_SYSKEYDOWN, VK_F4});  // a close attempt, not a close
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_TRUE(form->AnimationRunning());
  EXPECT_EQ(form->GraceCount, kGraceCount);
  for (int i = 0; i < kGraceCount; ++i) Send(kMove);
  EXPECT_FALSE(Closed());
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), true);
}

TEST_F(FullScreenFormTest, ClosingStopsTheEngineAndTheWindowGoesAfterItsRun) {
  Open();
  const HWND window = form->Handle();
  ASSERT_TRUE(PumpMessagesUntil([&] { return form->Stage()->PresentedFrames() >= 2; }));
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(form->AnimationRunning());
  form.reset();  // serves the engine's last request, then destroys the window
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(CursorDisplayCounter(), cursorBefore);
}

TEST_F(FullScreenFormTest, FramesGoOnWhileThePasswordDialogIsOpen) {
  const PasswordSetup password(1, "0");
  const ScopedEnvironment dialog("TIDEWISP_VERIFY_DIALOG_MS", "1000");
  Open();
  ASSERT_TRUE(PumpMessagesUntil([&] { return form->Stage()->PresentedFrames() >= 2; }));
  const int before = form->Stage()->PresentedFrames();
  Send(kKey);  // returns when the verifier's dialog has closed, a second later
  EXPECT_GT(form->Stage()->PresentedFrames() - before, 20) << "frames stalled behind the password dialog";
  EXPECT_TRUE(form->AnimationRunning());
}

TEST_F(FullScreenFormTest, ErrorInAFrameIsReportedWithTheSystemPutBackFirst) {
  struct AtReport {
    bool windowVisible = true;
    int cursor = 0;
    std::optional<bool> saverRunning;
    std::string message;
  };
  std::optional<AtReport> seen;
  SetUncaughtErrorHandler([&](std::exception_ptr error) {
    seen = AtReport{IsWindowVisible(form->Handle()) != FALSE, CursorDisplayCounter(), ScreenSaverRunningSeenElsewhere(),
                    DescribeError(error)};
  });
  OpenWith([](AnimationStage& stage, const RandomSource&) { return stage.Start<FailingAnimation>(3); });
  ASSERT_TRUE(PumpMessagesUntil([&] { return seen.has_value(); }));
  EXPECT_FALSE(seen->windowVisible);
  EXPECT_EQ(seen->cursor, cursorBefore);
  EXPECT_EQ(seen->saverRunning, false);
  EXPECT_EQ(seen->message, FailingAnimation::kMessage);
  EXPECT_FALSE(form->AnimationRunning());
  form.reset();  // the stopped window goes as usual
  EXPECT_EQ(CursorDisplayCounter(), cursorBefore);
}

TEST_F(FullScreenFormTest, CreatedAndNeverShownPutsTheCursorAndTheFlagBack) {
  form.emplace(store);
  form->Create();
  EXPECT_EQ(CursorDisplayCounter(), cursorBefore - 1);
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), true);
  form.reset();
  EXPECT_EQ(CursorDisplayCounter(), cursorBefore);
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);
}

// What start-up does with an error that escapes showing the window: the form goes on its way out,
// then the error is reported.
TEST_F(FullScreenFormTest, ErrorWhileShowingLeavesTheSystemAsItWas) {
  std::optional<int> cursorAtReport;
  SetUncaughtErrorHandler([&](std::exception_ptr) { cursorAtReport = CursorDisplayCounter(); });
  HWND window = nullptr;
  try {
    TfrmFullScreen failing([](AnimationStage&, const RandomSource&) -> SaverThreadRef { throw std::runtime_error("no frame buffer"); });
    failing.Create();
    window = failing.Handle();
    failing.Show();
    ADD_FAILURE() << "showing did not fail";
  } catch (...) {
    ReportUncaughtError(std::current_exception());
  }
  EXPECT_EQ(cursorAtReport, cursorBefore);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(ScreenSaverRunningSeenElsewhere(), false);
}

TEST_F(FullScreenFormTest, InputAfterAnAcceptedPasswordAsksNothingMore) {
  const PasswordSetup password(1, "1");
  const StubLog log;
  Open();
  Send(kKey);
  ASSERT_TRUE(Closed());
  // While the engine's last frame is awaited the window still takes input.
  Send(kKey);
  Send({"left down", WM_LBUTTONDOWN});
  for (int i = 0; i < 8; ++i) Send(kMove);
  EXPECT_EQ(log.Count("VerifyScreenSavePwd "), 1);
  EXPECT_EQ(closes, 1);
  form.reset();
  EXPECT_EQ(CursorDisplayCounter(), cursorBefore);
}

// While the system's password dialog is open it serves the saver's messages; the user clicking and
// moving the mouse over the saver meanwhile starts no second close attempt. (With one monitor the
// dialog has disabled the saver's window; the other monitors' case is in the monitor tests.)
TEST_F(FullScreenFormTest, InputWhileThePasswordIsAskedForAsksNothingMore) {
  const PasswordSetup password(1, "0");
  const ScopedEnvironment dialog("TIDEWISP_VERIFY_DIALOG_MS", "1500");
  const StubLog log;
  Open();
  const POINT away{GetSystemMetrics(SM_CXSCREEN) - 200, GetSystemMetrics(SM_CYSCREEN) - 150};  // off the dialog
  std::thread user([&] {
    std::this_thread::sleep_for(300ms);  // the dialog is open by then
    for (int i = 0; i < 3; ++i) ClickAt({away.x + 7 * i, away.y});
    for (int i = 0; i < 10; ++i) MoveMouseTo({away.x + 3 * i, away.y + 5 * i});
  });
  Send(kKey);  // returns when the dialog has answered
  user.join();
  EXPECT_EQ(log.Count("VerifyScreenSavePwd "), 1);
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(form->AnimationRunning());
  EXPECT_EQ(form->GraceCount, kGraceCount);
}

}  // namespace
