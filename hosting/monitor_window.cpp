/*
 * Runs one animation in a window laid over a secondary monitor. Showing the window creates the
 * stage and starts the animation on it; key and mouse input is handed to the receiver's callbacks.
 */
#include "hosting/monitor_window.h"

#include "hosting/saver_window_behaviour.h"

TMonitorWindow::TMonitorWindow(const RECT& monitor, std::uint32_t screen, AnimationStarter startAnimation,
                               InputReceiver input)
    : startAnimation_(std::move(startAnimation)),
      input_(std::move(input)),
      random_{&generator_, [screen] { return ScreenSeed(MillisecondsSinceMidnightUtc(), screen); }} {
  // A monitor left of the primary works too: left -1920 and right 0 give a width of 1920.
  SetBounds(monitor.left, monitor.top, monitor.right - monitor.left, monitor.bottom - monitor.top);
}

TMonitorWindow::~TMonitorWindow() {
  // Terminate has to come first, because resetting the stage waits for the run to end.
  StopAnimation();
  stage_.reset();  // waits for the engine's run to end while the window still exists
}

void TMonitorWindow::StopAnimation() {
  if (!animation_) return;
  animation_->Terminate();
  animation_.reset();
}

void TMonitorWindow::FillCreateParams(CreateParams& params) {
  Form::FillCreateParams(params);
  params.className = "TidewispMonitorWindow";
  params.style = kSaverWindowStyle;
  params.exStyle |= kSaverWindowExStyle;
}

void TMonitorWindow::FormShow() {
  if (animation_) return;
  // The stage needs the window's handle, so it is made at the first show and kept for later ones.
  if (!stage_) stage_ = std::make_unique<AnimationStage>(Handle(), Width(), Height());
  animation_ = startAnimation_(*stage_, random_);
}

std::optional<LRESULT> TMonitorWindow::HandleFormMessage(UINT message, WPARAM wParam, LPARAM) {
  return AnswerSaverWindowMessage(message, wParam, input_.attemptClose);
}
