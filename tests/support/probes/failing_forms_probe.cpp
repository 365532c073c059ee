// The saver's forms as the product runs them (its error-reporting run: application object, its
// uncaught-error handler, main loop), each with a fault injected where the product has none to
// offer. The first argument names the fault; the dialog's faults take the owner window's handle as
// the second:
//   frame          the full-screen engine's third frame fails
//   show           the full-screen window cannot start its animation when it is shown
//   hook           a subclass hook on the full-screen window fails while the saver runs
//   dialog-create  the dialog cannot read the settings when it is created
//   dialog-ok      the dialog cannot write the settings when OK is pressed
// Every fault must end in the message box and exit status 1, with the system put back first.
#include <windows.h>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "config/config_form.h"
#include "core/command_line.h"
#include "hosting/full_screen_form.h"
#include "platform/common_controls.h"
#include "platform/window_handle.h"
#include "platform/window_subclass.h"
#include "startup/error_reporting_run.h"
#include "support/failing_animation.h"

namespace {

class FailingStore final : public SettingsStore {
 public:
  explicit FailingStore(bool failReading) : failReading_(failReading) {}
  std::unique_ptr<SettingsKey> OpenExisting() override {
    if (failReading_) throw std::runtime_error("The settings cannot be read.");
    return nullptr;
  }
  std::unique_ptr<SettingsKey> OpenOrCreate() override { throw std::runtime_error("The settings cannot be written."); }

 private:
  bool failReading_;
};

void RunFullScreen(Application& application, TfrmFullScreen::AnimationStarter startAnimation) {
  application.SetTitle("Tidewisp");
  TfrmFullScreen frmFullScreen(std::move(startAnimation));
  frmFullScreen.Create();
  application.Run(frmFullScreen);
}

// The same through a subclass of the full-screen window, as the animation's repaint hook is made.
void RunFullScreenWithFailingHook(Application& application) {
  constexpr UINT kFailingMessage = WM_APP + 50;
  application.SetTitle("Tidewisp");
  TfrmFullScreen frmFullScreen([](AnimationStage& stage, const RandomSource&) {
    return stage.Start<FailingAnimation>(FailingAnimation::kNever);
  });
  frmFullScreen.Create();
  const WindowSubclass hook(frmFullScreen.Handle(), [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == kFailingMessage) throw std::runtime_error("A window's hook failed.");
    return std::nullopt;
  });
  PostMessageA(frmFullScreen.Handle(), kFailingMessage, 0, 0);
  application.Run(frmFullScreen);
}

void RunDialog(Application& application, bool failReading, HWND owner) {
  InitialiseCommonControls();
  FailingStore store(failReading);
  TfrmConfig frmConfig(application, store, owner);
  frmConfig.Create();
  application.Run(frmConfig);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const auto words = SplitCommandLine(GetCommandLineA());
  const std::string fault = words.size() > 1 ? words[1] : "";
  const HWND owner = words.size() > 2 ? WindowFromHandleValue(ParseParentHandle(words[2])) : nullptr;
  return RunReportingErrors([&](Application& application) {
    if (fault == "frame") {
      RunFullScreen(application, [](AnimationStage& stage, const RandomSource&) { return stage.Start<FailingAnimation>(3); });
    } else if (fault == "show") {
      RunFullScreen(application, [](AnimationStage&, const RandomSource&) -> SaverThreadRef {
        throw std::runtime_error("The animation cannot be started.");
      });
    } else if (fault == "hook") {
      RunFullScreenWithFailingHook(application);
    } else if (fault == "dialog-create" || fault == "dialog-ok") {
      RunDialog(application, fault == "dialog-create", owner);
    }
  });
}
