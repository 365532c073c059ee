// The full-screen saver as the product runs it (application object, its uncaught-error handler and
// main loop), with an animation whose third frame fails: the error must be shown in a message box
// and end the process with status 1.
#include <windows.h>

#include "hosting/full_screen_form.h"
#include "platform/application.h"
#include "support/failing_animation.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application application;
  application.SetTitle("Tidewisp");
  TfrmFullScreen frmFullScreen(
      [](AnimationStage& stage) { return stage.Start<FailingAnimation>(3); });
  frmFullScreen.Create();
  application.Run(frmFullScreen);
  return 0;
}
