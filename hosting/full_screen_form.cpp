#include "hosting/full_screen_form.h"

#include "hosting/monitor_layout.h"
#include "hosting/password_hooks.h"
#include "hosting/saver_window_behaviour.h"
#include "wave/saver_thread.h"

namespace {

constexpr auto kGraceRefillMilliseconds = static_cast<UINT>(kGraceRefillInterval.count());

}  // namespace

TfrmFullScreen::TfrmFullScreen(SettingsStore& settings)
    : startAnimation_([&settings](AnimationStage& stage, const RandomSource& random) {
        return stage.Start<TSaverThread>(settings, random);
      }) {}

TfrmFullScreen::TfrmFullScreen(AnimationStarter startAnimation) : startAnimation_(std::move(startAnimation)) {}

TfrmFullScreen::~TfrmFullScreen() {
  // Normally the saver has stopped before the window goes; if not, stop it now, so the system is not
  // left believing a saver runs and the cursor is not left hidden.
  if (SaverThread) StopAnimation();
  PutSystemBack();  // a window created and never shown has no engine to stop
  monitorWindows_.clear();  // each waits for its engine's run to end before its window goes
  stage_.reset();           // waits for the engine's run to end while the window still exists
}

void TfrmFullScreen::FillCreateParams(CreateParams& params) {
  Form::FillCreateParams(params);
  params.className = "TfrmFullScreen";
  params.style = kSaverWindowStyle;
  params.exStyle |= kSaverWindowExStyle;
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
  SaverThread = startAnimation_(*stage_, RandomSource{});
  if (monitorWindows_.empty()) ShowOnOtherMonitors();
}

// Every other monitor gets its own window and its own run of the same animation; their input is
// this window's input. This window is brought back to the front, so the keyboard stays with it.
void TfrmFullScreen::ShowOnOtherMonitors() {
  const TMonitorWindow::InputReceiver input{[this] { CountMouseEvent(); }, [this] { AttemptClose(); }};
  std::uint32_t screen = 0;
  for (const RECT& monitor : SecondaryMonitorRects()) {
    auto window = std::make_unique<TMonitorWindow>(monitor, ++screen, startAnimation_, input);
    window->Create();
    window->Show();
    monitorWindows_.push_back(std::move(window));
  }
  if (!monitorWindows_.empty()) SetForegroundWindow(Handle());
}

void TfrmFullScreen::FormClose() {
  closing_ = true;
  if (SaverThread) StopAnimation();
}

std::optional<LRESULT> TfrmFullScreen::HandleFormMessage(UINT message, WPARAM wParam, LPARAM) {
  return AnswerSaverWindowMessage(message, wParam, [this] { AttemptClose(); });
}

void TfrmFullScreen::CountMouseEvent() {
  if (closing_ || asking_) return;
  if (GraceCount <= 0) {
    AttemptClose();
  } else {
    --GraceCount;
  }
}

void TfrmFullScreen::AttemptClose() {
  if (closing_ || asking_) return;
  if (!PasswordIsSet()) {
    StopSaver();
    return;
  }
  const ShownCursor cursorWhileAsking;  // hidden again after the answer, whatever it is
  const TPasswordVerdict verdict = AskForPassword();
  if (verdict == pvAccepted || verdict == pvUnavailable) StopSaver();
  GraceCount = kGraceCount;
}

TPasswordVerdict TfrmFullScreen::AskForPassword() {
  asking_ = true;
  const struct Lowered {
    bool& flag;
    ~Lowered() { flag = false; }
  } lowered{asking_};
  return VerifyPassword(Handle());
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
  for (const auto& window : monitorWindows_) ShowWindow(window->Handle(), SW_HIDE);
  if (SaverThread) StopAnimation();
  PutSystemBack();
}

void TfrmFullScreen::StopAnimation() {
  SaverThread->Terminate();
  SaverThread.reset();
  for (const auto& window : monitorWindows_) window->StopAnimation();
  PutSystemBack();
}

// Each at most once: the flag off first, then the cursor shown.
void TfrmFullScreen::PutSystemBack() {
  runningFlag_.reset();
  hiddenCursor_.reset();
}
