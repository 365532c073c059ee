#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "hosting/animation_stage.h"
#include "hosting/monitor_window.h"
#include "hosting/password_hooks.h"
#include "core/grace_count.h"
#include "core/saver_basics.h"
#include "platform/cursor_display.h"
#include "platform/form.h"
#include "platform/screen_saver_running.h"
#include "platform/timer.h"
#include "platform/uncaught_error.h"
#include "core/settings_store.h"

// The full-screen saver: a borderless top-most window over the primary screen that runs the wave,
// hides the cursor, tells the system a screen saver runs, and ends on a key, a mouse button or more
// mouse movement than a grace counter lets pass (asking for the system's screen-saver password first
// when the user has one). Every other monitor gets a window of its own with its own run of the
// animation; their input counts here, and they end with this one.
class TfrmFullScreen final : public Form {
 public:
  // Starts an animation on a stage, drawing its random start from `random`; returns the reference
  // that stops it.
  using AnimationStarter = std::function<SaverThreadRef(AnimationStage& stage, const RandomSource& random)>;

  // The engine reads its settings from `settings`.
  explicit TfrmFullScreen(SettingsStore& settings);
  // Plays what `startAnimation` starts in place of the wave (for tests of the window's own work).
  explicit TfrmFullScreen(AnimationStarter startAnimation);
  // Stops the animation if it still runs, puts back the cursor and the screen-saver flag if they
  // are still changed, and destroys the window only after the engine's run has ended.
  ~TfrmFullScreen() override;

  std::int32_t GraceCount = kGraceCount;  // mouse moves and button releases still let pass before a close attempt

  bool AnimationRunning() const { return SaverThread.has_value(); }
  const AnimationStage* Stage() const { return stage_.get(); }
  // The windows on the other monitors, from the first show on; none with one monitor.
  const std::vector<std::unique_ptr<TMonitorWindow>>& MonitorWindows() const { return monitorWindows_; }

 protected:
  void FillCreateParams(CreateParams& params) override;
  void FormCreate() override;
  void FormShow() override;
  void FormPaint() override {}
  void FormClose() override;
  void FormMouseDown() override { AttemptClose(); }
  void FormMouseMove() override { CountMouseEvent(); }
  void FormMouseUp() override { CountMouseEvent(); }
  std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Timer1Timer() { GraceCount = kGraceCount; }
  void CountMouseEvent();
  void AttemptClose();
  TPasswordVerdict AskForPassword();  // with asking_ raised while the system's dialog is open
  void StopSaver();
  void StopAnimation();
  void PutSystemBack();
  void StepAsideForErrorReport();
  void ShowOnOtherMonitors();

  AnimationStarter startAnimation_;
  ErrorReportPreparation errorReportPreparation_{[this] { StepAsideForErrorReport(); }};
  // What the saver changes in the system, from creation until the saver stops, however it stops:
  // the flag is cleared before the cursor is shown again.
  std::optional<HiddenCursor> hiddenCursor_;
  std::optional<ScreenSaverRunning> runningFlag_;
  // Set once the saver has begun to close: input that arrives while the engine's last frame is
  // awaited starts no further close attempt (and so never asks for the password again).
  bool closing_ = false;
  // Set while the system's password dialog is open. Its loop serves the saver's windows too, and those
  // on other monitors stay enabled: input there must not start a close attempt inside this one.
  bool asking_ = false;
  std::unique_ptr<Timer> Timer1;
  std::unique_ptr<AnimationStage> stage_;  // the window's drawing surface, from the first show on
  std::optional<SaverThreadRef> SaverThread;
  // Declared last: they go first, each after its own engine's run has ended.
  std::vector<std::unique_ptr<TMonitorWindow>> monitorWindows_;
};
