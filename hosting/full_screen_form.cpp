#include "hosting/full_screen_form.h"

#include "hosting/password_hooks.h"
#include "wave/saver_thread.h"

namespace {

constexpr UINT kGraceRefillMilliseconds = 2000;

}  // namespace

TfrmFullScreen::TfrmFullScreen(SettingsStore& settings)
    : startAnimation_([&settings](AnimationStage& stage) { return stage.Start<TSaverThread>(settings); }) {}

TfrmFullScreen::TfrmFullScreen(AnimationStarter startAnimation) : startAnimation_(std::move(startAnimation)) {}

TfrmFullScreen::~TfrmFullScreen() {
  // Normally the saver has stopped before the window goes; if not, stop it now, so the system is not
  // left believing a saver runs and the cursor is not left hidden.
  if (SaverThread) StopAnimation();
  PutSystemBack();  // a window created and never shown has no engine to stop
  stage_.reset();   // waits for the engine's run to end while the window still exists
}

void TfrmFullScreen::FillCreateParams(CreateParams& params) {
  Form::FillCreateParams(params);
  params.className = "TfrmFullScreen";
  params.style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  params.exStyle |= WS_EX_TOPMOST;
}

void TfrmFullScreen::FormCreate() {
  SetCaption("Full Screen - Screen Saver Window ");
  SetBounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  runningFlag_.emplace();
  GraceCount = kGraceCount;
  hiddenCursor_.emplace();
  Timer1 = std::make_unique<Timer>(kGraceRefillMilliseconds, [this] { Timer1Timer(); });
}

void TfrmFullScreen::FormShow() {
  if (SaverThread) return;
  if (!stage_) stage_ = std::make_unique<AnimationStage>(Handle(), Width(), Height());
  SaverThread = startAnimation_(*stage_);
}

void TfrmFullScreen::FormClose() {
  closing_ = true;
  if (SaverThread) StopAnimation();
}

std::optional<LRESULT> TfrmFullScreen::HandleFormMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SYSCOMMAND:
      // The whole command, not masked: only SC_SCREENSAVE itself is answered here.
      if (static_cast<std::uint32_t>(wParam) == SC_SCREENSAVE) return 1;
      return std::nullopt;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      AttemptClose();  // system keys too: Alt+F4 must not close the window by itself
      return 0;
    case WM_ERASEBKGND:
      return 0;
    default:
      return std::nullopt;
  }
}

void TfrmFullScreen::CountMouseEvent() {
  if (closing_) return;
  if (GraceCount <= 0) {
    AttemptClose();
  } else {
    --GraceCount;
  }
}

void TfrmFullScreen::AttemptClose() {
  if (closing_) return;
  if (!PasswordIsSet()) {
    StopSaver();
    return;
  }
  const ShownCursor cursorWhileAsking;  // hidden again after the answer, whatever it is
  const TPasswordVerdict verdict = VerifyPassword(Handle());
  if (verdict == pvAccepted || verdict == pvUnavailable) StopSaver();
  GraceCount = kGraceCount;
}

void TfrmFullScreen::StopSaver() {
  closing_ = true;
  if (SaverThread) StopAnimation();
  Close();
}

// An uncaught error is about to be shown and the process to end: the top-most window would hide the
// report, and the system must not be left believing a saver runs with the cursor hidden.
void TfrmFullScreen::StepAsideForErrorReport() {
  if (Handle() != nullptr) ShowWindow(Handle(), SW_HIDE);
  if (SaverThread) StopAnimation();
  PutSystemBack();
}

void TfrmFullScreen::StopAnimation() {
  SaverThread->Terminate();
  SaverThread.reset();
  PutSystemBack();
}

// Each at most once: the flag off first, then the cursor shown.
void TfrmFullScreen::PutSystemBack() {
  runningFlag_.reset();
  hiddenCursor_.reset();
}
