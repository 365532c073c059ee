/*
 * Turns SaverMode into a run of one host: the full-screen form, the configuration dialog, the
 * preview or the password change. RunSaverMode hands RunHost to RunReportingErrors, which supplies
 * the Application. The hosts read the saver globals, so the command line has to be parsed first.
 */
#include "startup/dispatch.h"

#include "config/config_form.h"
#include "hosting/full_screen_form.h"
#include "hosting/password_hooks.h"
#include "hosting/preview_host.h"
#include "platform/application.h"
#include "platform/common_controls.h"
#include "platform/registry_settings_store.h"
#include "platform/window_handle.h"
#include "startup/error_reporting_run.h"
#include "startup/saver_globals.h"

namespace {

void RunFullScreen(Application& application) {
  application.SetTitle("Tidewisp");
  RegistrySettingsStore settings = UserSettingsStore();
  {
    // Declared after the store it refers to, so the form is destroyed first.
    TfrmFullScreen frmFullScreen(settings);
    frmFullScreen.Create();
    application.Run(frmFullScreen);
  }  // the window goes only after the engine's run has ended
  // Skipped when Run throws. Otherwise the window in front at start-up comes forward again; 0
  // means none was recorded.
  if (ForegroundHandle != 0) SetForegroundWindow(WindowFromPointerValue(ForegroundHandle));
}

// The window the command line names when it names one that exists, else the window that was in front.
HWND ConfigurationOwner() {
  const HWND named = WindowFromPointerValue(ConfigOwnerHandle);
  if (named != nullptr && IsWindow(named) != FALSE) return named;
  return WindowFromPointerValue(ForegroundHandle);
}

void RunConfiguration(Application& application) {
  // No title in the dialog's modes.
  InitialiseCommonControls();
  RegistrySettingsStore settings = UserSettingsStore();
  TfrmConfig frmConfig(application, settings, ConfigurationOwner());
  frmConfig.Create();
  application.Run(frmConfig);
}

void RunPreviewOfParent() {
  RegistrySettingsStore settings = UserSettingsStore();
  RunPreview(WindowFromHandleValue(ParentHandle), settings);
}

void RunHost(Application& application) {
  switch (SaverMode) {
    case smRun:
      RunFullScreen(application);
      break;
    case smConfig:
    case smConfigAlone:
      RunConfiguration(application);
      break;
    case smPreview:
      // Without a parent window there is nowhere to draw, so the program ends with status 0 and
      // shows nothing.
      if (ParentHandle != 0) RunPreviewOfParent();
      break;
    case smPassword:
      if (ParentHandle != 0) ChangePassword(WindowFromHandleValue(ParentHandle));
      break;
  }
}

}  // namespace

int RunSaverMode() { return RunReportingErrors(RunHost); }
