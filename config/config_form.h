#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "config/config_form_layout.h"
#include "core/saver_settings.h"
#include "core/settings_store.h"
#include "platform/application.h"
#include "platform/combo_box.h"
#include "platform/disabled_window.h"
#include "platform/dpi_scale.h"
#include "platform/form.h"
#include "platform/gdi_object.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/push_button.h"
#include "platform/spin_edit.h"
#include "platform/track_bar.h"
#include "platform/uncaught_error.h"

// The configuration dialog: shows the eleven settings, lets the user change them by hand or from
// the preset list, stores them on OK and drops the changes on Cancel.
//
// The controls are the only copy of the settings while the dialog is open. When an owner window is
// given, it owns the dialog and takes no input until the dialog closes, however it closes; it is then
// enabled and brought to the front again.
//
// The layout is drawn for 120 dpi and scaled to the screen's resolution when the window is made,
// and again whenever the system tells the dialog its monitor's resolution has changed.
class TfrmConfig final : public Form {
 public:
  // Reads from and writes to `settings`; the About box is `application`'s message box. `owner` (or
  // null for none) owns the dialog and is disabled while it is open.
  TfrmConfig(Application& application, SettingsStore& settings, HWND owner);

  // Puts nine numbers into their fields, each brought into the field's range, and `Drawing` into
  // the drawing style's list. The speed bar is not touched.
  void load_settings(std::int32_t NumPoints, std::int32_t MaxFrq1, std::int32_t MaxFrq2, std::int32_t MaxDistX,
                     std::int32_t MaxDistY, std::int32_t SpeedX1, std::int32_t SpeedX2, std::int32_t SpeedY1,
                     std::int32_t SpeedY2, std::string_view Drawing);

  // The dialog keyboard: Tab order, Enter for the default button, Esc for Cancel.
  bool PreTranslateMessage(MSG& message) override;

 private:
  // The three fonts of the layout at one resolution.
  struct DialogFonts {
    explicit DialogFonts(const DpiScale& scale);
    GdiObject<HFONT> text;    // labels, fields and lists
    GdiObject<HFONT> button;  // push buttons
    GdiObject<HFONT> form;    // the group captions
  };

  // Declared before the controls, which show their text in them: they go after the controls.
  Application& application_;
  SettingsStore& settings_;
  const HWND owner_;
  // The owner takes no input from the dialog's window creation until the dialog closes or an error is
  // about to be reported, whichever comes first.
  std::optional<DisabledWindow> disabledOwner_;
  ErrorReportPreparation errorReportPreparation_{[this] { disabledOwner_.reset(); }};
  DpiScale scale_;
  std::unique_ptr<const DialogFonts> fonts_;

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
  // load_settings with the ten values of `settings` it takes.
  void LoadSettingsOf(const TSaverSettings& settings);

  // Where each control goes, with its control ID and font. In tab order: the system steps through a
  // dialog's controls in the order they are made.
  struct Placement {
    Control* control;
    int id;
    const LayoutRect& at;
    GdiObject<HFONT> DialogFonts::*font;
  };
  std::array<Placement, 29> Placements();
  ControlBounds Scaled(const LayoutRect& at) const;

  void CreateControls();
  void DpiChanged(int dpi, const RECT& suggested);
  int DefaultButtonId() const;
};
