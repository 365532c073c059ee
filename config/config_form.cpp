#include "config/config_form.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "config/config_form_layout.h"
#include "core/presets.h"
#include "platform/pixel_font.h"
#include "core/saver_settings.h"
#include "core/settings_rule.h"

namespace {

constexpr const char* kCaption = "Tidewisp 1.0";
constexpr const char* kAboutCaption = "About Tidewisp ";
constexpr const char* kAboutText =
    "TIDEWISP - 1.0\n"
    "\n"
    "A wave of two mirrored chains of points, flowing on sums of sines\n"
    "in slowly changing colours.\n"
    "\n"
    "Made by the Tidewisp developers.\n"
    "\n"
    "See readme.txt file.";

SpinEdit SpinFor(std::string_view settingName) {
  const IntegerSetting& setting = IntegerSettingNamed(settingName);
  return SpinEdit(setting.dialogMin, setting.dialogMax, setting.dialogStep);
}

TrackBar SpeedBarFor() {
  const IntegerSetting& speed = IntegerSettingNamed("Speed");
  return TrackBar(speed.dialogMin, speed.dialogMax, speed.defaultValue);
}

}  // namespace

TfrmConfig::TfrmConfig(Application& application, SettingsStore& settings, HWND owner)
    : application_(application),
      settings_(settings),
      owner_(owner),
      scale_(kLayoutDpi, ScreenDpi()),
      fonts_(std::make_unique<const DialogFonts>(scale_)),
      butOK(PushButton::Kind::defaultButton),
      AY(SpinFor("MaxDistY")),
      MF1(SpinFor("MaxFrq1")),
      sx1(SpinFor("SpeedX1")),
      sx2(SpinFor("SpeedX2")),
      sy1(SpinFor("SpeedY1")),
      sy2(SpinFor("SpeedY2")),
      AX(SpinFor("MaxDistX")),
      MF2(SpinFor("MaxFrq2")),
      SpeedBar(SpeedBarFor()),
      NPoints(SpinFor("NumPoints")) {
  butOK.SetText("OK");
  butCancel.SetText("Cancel");
  AboutButton.SetText("About");
  GroupBox1.SetText("Calculation parameters ");
  GroupBox2.SetText("Drawing type and speed ");
  Label1.SetText("Preset combinations");
  Label6.SetText("Slow");
  Label7.SetText("Fast");
  labb.SetText("No. of points");
  Label28.SetText("Max Frequency 1");
  Label21.SetText("Max Frequency 2");
  Label26.SetText("Attraction X");
  Label27.SetText("Attraction Y");
  s1.SetText("Speed X 1");
  s2.SetText("Speed X 2");
  l3.SetText("Speed Y 1");
  l4.SetText("Speed Y 2");
  DrawingType.AddItem(kPointsDrawing);
  DrawingType.AddItem(kDefaultDrawing);
  DrawingType.SetVisibleItems(2);
  for (const TPreset& preset : kPresets) ComboBox1.AddItem(preset.Name);
  ComboBox1.SetVisibleItems(static_cast<int>(kPresets.size()));

  butOK.OnClick = [this] { butOKClick(); };
  butCancel.OnClick = [this] { butCancelClick(); };
  AboutButton.OnClick = [this] { AboutButtonClick(); };
  ComboBox1.OnChange = [this] { ComboBox1Change(); };
}

TfrmConfig::DialogFonts::DialogFonts(const DpiScale& scale)
    : text(CreatePixelFont(kTextFace, scale(kTextHeight))),
      button(CreatePixelFont(kTextFace, scale(kButtonHeight))),
      form(CreatePixelFont(kFormFace, scale(kFormTextHeight))) {}

void TfrmConfig::load_settings(std::int32_t NumPoints, std::int32_t MaxFrq1, std::int32_t MaxFrq2,
                               std::int32_t MaxDistX, std::int32_t MaxDistY, std::int32_t SpeedX1,
                               std::int32_t SpeedX2, std::int32_t SpeedY1, std::int32_t SpeedY2,
                               std::string_view Drawing) {
  NPoints.SetValue(NumPoints);
  MF1.SetValue(MaxFrq1);
  MF2.SetValue(MaxFrq2);
  AX.SetValue(MaxDistX);
  AY.SetValue(MaxDistY);
  sx1.SetValue(SpeedX1);
  sx2.SetValue(SpeedX2);
  sy1.SetValue(SpeedY1);
  sy2.SetValue(SpeedY2);
  DrawingType.SetText(Drawing);
}

bool TfrmConfig::PreTranslateMessage(MSG& message) {
  return Handle() != nullptr && IsDialogMessageA(Handle(), &message) != FALSE;
}

void TfrmConfig::FillCreateParams(CreateParams& params) {
  Form::FillCreateParams(params);
  params.className = "TfrmConfig";
  params.dialog = true;
  params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
  params.exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
  CentreOnScreen(params, scale_(kClientWidth), scale_(kClientHeight));
  if (owner_ != nullptr) {
    params.parent = owner_;
    disabledOwner_.emplace(owner_);
  }
}

void TfrmConfig::FormCreate() {
  SetCaption(kCaption);
  SettingsReading reading = ReadSettings(settings_);
  TSaverSettings& s = reading.settings;
  // The dialog's own steps after the reads count only when every value was read.
  if (reading.complete) {
    if (s.MaxDistX <= 0) s.MaxDistX = 5;
    if (s.MaxDistY <= 0) s.MaxDistY = 5;
    SpeedBar.SetPosition(s.Speed);  // brought into 0 to 5 by the bar
  }
  load_settings(s.NumPoints, s.MaxFrq1, s.MaxFrq2, s.MaxDistX, s.MaxDistY, s.SpeedX1, s.SpeedX2, s.SpeedY1, s.SpeedY2,
                s.Drawing);
}

void TfrmConfig::FormShow() { SetFocus(butOK.Handle()); }

void TfrmConfig::FormClose() {
  disabledOwner_.reset();
}

std::optional<LRESULT> TfrmConfig::HandleFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateControls();
      return 0;
    case WM_DPICHANGED:  // the same resolution across and down
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(DefaultButtonId(), DC_HASDEFID);
    default:
      return std::nullopt;
  }
}

// Enter presses the button that has the focus, or OK when no button has it. The dialog keyboard
// asks this for Enter when the focused control is not marked as the default button (a button that
// took the focus from a mouse press that was not released), and the dialog processing asks it to
// put the mark back on OK when the focus leaves the buttons.
int TfrmConfig::DefaultButtonId() const {
  const HWND focus = GetFocus();
  for (const PushButton* button : {&butOK, &butCancel, &AboutButton}) {
    if (focus == button->Handle()) return GetDlgCtrlID(focus);
  }
  return IDOK;
}

std::array<TfrmConfig::Placement, 29> TfrmConfig::Placements() {
  using F = DialogFonts;
  return {{
      {&butOK, IDOK, kButOK, &F::button},
      {&butCancel, IDCANCEL, kButCancel, &F::button},
      {&AboutButton, 100, kAboutButton, &F::button},
      {&MF1, 101, kMF1, &F::text},
      {&MF2, 102, kMF2, &F::text},
      {&AX, 103, kAX, &F::text},
      {&AY, 104, kAY, &F::text},
      {&sx1, 105, kSx1, &F::text},
      {&sx2, 106, kSx2, &F::text},
      {&sy1, 107, kSy1, &F::text},
      {&sy2, 108, kSy2, &F::text},
      {&SpeedBar, 109, kSpeedBar, &F::text},
      {&NPoints, 110, kNPoints, &F::text},
      {&DrawingType, 111, kDrawingType, &F::text},
      {&ComboBox1, 112, kComboBox1, &F::text},
      {&Label1, 120, kLabel1, &F::text},
      {&Label6, 121, kLabel6, &F::text},
      {&Label7, 122, kLabel7, &F::text},
      {&labb, 123, kLabb, &F::text},
      {&Label28, 124, kLabel28, &F::text},
      {&Label21, 125, kLabel21, &F::text},
      {&Label26, 126, kLabel26, &F::text},
      {&Label27, 127, kLabel27, &F::text},
      {&s1, 128, kS1, &F::text},
      {&s2, 129, kS2, &F::text},
      {&l3, 130, kL3, &F::text},
      {&l4, 131, kL4, &F::text},
      // Last, so that they lie beneath the controls they enclose.
      {&GroupBox2, 140, kGroupBox2, &F::form},
      {&GroupBox1, 141, kGroupBox1, &F::form},
  }};
}

ControlBounds TfrmConfig::Scaled(const LayoutRect& at) const {
  return ControlBounds{scale_(at.left), scale_(at.top), scale_(at.width), scale_(at.height)};
}

void TfrmConfig::CreateControls() {
  for (const Placement& placement : Placements()) {
    placement.control->Create(Handle(), placement.id, Scaled(placement.at), (fonts_.get()->*placement.font).get());
  }
}

// The system has moved the dialog to a monitor of another resolution, or changed the monitor's:
// the window takes the rectangle the system suggests, and the layout and its fonts are made anew
// for the new resolution. The old fonts go only when no control shows its text in them any more.
void TfrmConfig::DpiChanged(int dpi, const RECT& suggested) {
  scale_ = DpiScale(kLayoutDpi, dpi);
  auto fonts = std::make_unique<const DialogFonts>(scale_);
  if (SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE) == FALSE) {
    throw std::runtime_error("Cannot move the dialog to the rectangle the system suggests.");
  }
  for (const Placement& placement : Placements()) {
    placement.control->Place(Scaled(placement.at), (fonts.get()->*placement.font).get());
  }
  fonts_ = std::move(fonts);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TfrmConfig::butOKClick() {
  TSaverSettings s;
  s.Speed = SpeedBar.Position();
  s.NumPoints = NPoints.Value();
  s.MaxDistX = AX.Value();
  s.MaxDistY = AY.Value();
  s.MaxFrq1 = MF1.Value();
  s.MaxFrq2 = MF2.Value();
  s.SpeedX1 = sx1.Value();
  s.SpeedX2 = sx2.Value();
  s.SpeedY1 = sy1.Value();
  s.SpeedY2 = sy2.Value();
  s.Drawing = DrawingType.Text();
  // A failed write ends the writing silently; the dialog closes all the same.
  (void)WriteSettings(settings_, s);
  Close();
}

void TfrmConfig::butCancelClick() { Close(); }

void TfrmConfig::AboutButtonClick() { application_.MessageBox(kAboutText, kAboutCaption, MB_OK, Handle()); }

// Loading a preset never changes the list's text, so at most one entry matches it.
void TfrmConfig::ComboBox1Change() {
  const TPreset* preset = PresetNamed(ComboBox1.Text());
  if (preset == nullptr) return;
  load_settings(preset->NumPoints, preset->MaxFrq1, preset->MaxFrq2, preset->MaxDistX, preset->MaxDistY,
                preset->SpeedX1, preset->SpeedX2, preset->SpeedY1, preset->SpeedY2, preset->Drawing);
}
