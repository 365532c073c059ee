#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/application.h"
#include "platform/combo_box.h"
#include "platform/dpi_scale.h"
#include "platform/form.h"
#include "platform/gdi_object.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/push_button.h"
#include "platform/spin_edit.h"
#include "platform/track_bar.h"
#include "startup/settings_store.h"

// The configuration dialog: shows the eleven settings, lets the user change them by hand or from
// the preset list, stores them on OK and drops the changes on Cancel.
//
// The controls are the only copy of the settings while the dialog is open. When ForegroundHandle
// names a window, that window owns the dialog and takes no input until the dialog closes, however
// it closes; it is then enabled and brought to the front again.
class TfrmConfig final : public Form {
 public:
  // Reads from and writes to `settings`; the About box is `application`'s message box.
  TfrmConfig(Application& application, SettingsStore& settings);

  // Puts nine numbers into their fields, each brought into the field's range, and `Drawing` into
  // the drawing style's list. The speed bar is not touched.
  void load_settings(std::int32_t NumPoints, std::int32_t MaxFrq1, std::int32_t MaxFrq2, std::int32_t MaxDistX,
                     std::int32_t MaxDistY, std::int32_t SpeedX1, std::int32_t SpeedX2, std::int32_t SpeedY1,
                     std::int32_t SpeedY2, std::string_view Drawing);

  // The dialog keyboard: Tab order, Enter for the default button, Esc for Cancel.
  bool PreTranslateMessage(MSG& message) override;

 private:
  // Declared before the controls, which show their text in them: they go after the controls.
  Application& application_;
  SettingsStore& settings_;
  DpiScale scale_;
  GdiObject<HFONT> textFont_;
  GdiObject<HFONT> buttonFont_;
  GdiObject<HFONT> formFont_;

 public:
  PushButton butOK;
  PushButton butCancel;
  GroupBox GroupBox1;
  Label Label21;
  Label s1;
  Label s2;
  Label l3;
  Label l4;
  Label Label26;
  Label Label27;
  Label Label28;
  SpinEdit AY;
  SpinEdit MF1;
  SpinEdit sx1;
  SpinEdit sx2;
  SpinEdit sy1;
  SpinEdit sy2;
  SpinEdit AX;
  SpinEdit MF2;
  GroupBox GroupBox2;
  Label Label6;
  Label Label7;
  TrackBar SpeedBar;
  Label labb;
  SpinEdit NPoints;
  ComboBox DrawingType;
  PushButton AboutButton;
  ComboBox ComboBox1;
  Label Label1;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  std::optional<LRESULT> HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void butOKClick();
  void butCancelClick();
  void AboutButtonClick();
  void ComboBox1Change();

  void CreateControls();
  int DefaultButtonId() const;
};
