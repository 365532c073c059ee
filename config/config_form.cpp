#include "config/config_form.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "config/config_control_ids.h"
#include "config/config_fields.h"
#include "config/config_form_layout.h"
#include "core/attraction_rules.h"
#include "core/presets.h"
#include "platform/pixel_font.h"
#include "core/saver_settings.h"
#include "core/settings_rule.h"
#include "tidewisp_version.h"

namespace {

constexpr const char* kCaption = "Tidewisp " TIDEWISP_VERSION;
constexpr const char* kAboutCaption = "About Tidewisp ";
constexpr const char* kAboutText =
    "TIDEWISP - " TIDEWISP_VERSION "\n"
    "\n"
    "A wave of two mirrored chains of points, flowing on sums of sines\n"
    "in slowly changing colours.\n"
    "\n"
    "Made by the Tidewisp developers.\n"
    "\n"
    "See readme.txt file.";

TrackBar SpeedBarFor() {
  constexpr const IntegerSetting& speed = IntegerSettingFor(&TSaverSettings::Speed);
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
      SpeedBar(SpeedBarFor()) {
  butOK.SetText("OK");
  butCancel.SetText("Cancel");
  AboutButton.SetText("About");
  GroupBox1.SetText("Calculation parameters ");
  GroupBox2.SetText("Drawing type and speed ");
  Label1.SetText("Preset combinations");
  Label6.SetText("Slow");
  Label7.SetText("Fast");
  for (const NumberField& number : kNumberFields) {
    const IntegerSetting& setting = IntegerSettingFor(number.setting);
    (this->*number.field).SetRange(setting.dialogMin, setting.dialogMax, setting.dialogStep);
    (this->*number.label).SetText(number.caption);
  }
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
  const FieldNumbers numbers{NumPoints, MaxFrq1, MaxFrq2, MaxDistX, MaxDistY, SpeedX1, SpeedX2, SpeedY1, SpeedY2};
  for (std::size_t i = 0; i < kNumberFields.size(); ++i) (this->*kNumberFields[i].field).SetValue(numbers[i]);
  DrawingType.SetText(Drawing);
}

void TfrmConfig::LoadSettingsOf(const TSaverSettings& settings) {
  std::apply([&](auto... numbers) { load_settings(numbers..., settings.Drawing); }, FieldNumbersOf(settings));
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
    s.MaxDistX = AttractionShownByDialog(s.MaxDistX);
    s.MaxDistY = AttractionShownByDialog(s.MaxDistY);
    SpeedBar.SetPosition(s.Speed);  // brought into 0 to 5 by the bar
  }
  LoadSettingsOf(s);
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
  return kButOKId;
}

std::array<TfrmConfig::Placement, 29> TfrmConfig::Placements() {
  using F = DialogFonts;
  return {{
      {&butOK, kButOKId, kButOK, &F::button},
      {&butCancel, kButCancelId, kButCancel, &F::button},
      {&AboutButton, kAboutButtonId, kAboutButton, &F::button},
      {&MF1, kMF1Id, kMF1, &F::text},
      {&MF2, kMF2Id, kMF2, &F::text},
      {&AX, kAXId, kAX, &F::text},
      {&AY, kAYId, kAY, &F::text},
      {&sx1, kSx1Id, kSx1, &F::text},
      {&sx2, kSx2Id, kSx2, &F::text},
      {&sy1, kSy1Id, kSy1, &F::text},
      {&sy2, kSy2Id, kSy2, &F::text},
      {&SpeedBar, kSpeedBarId, kSpeedBar, &F::text},
      {&NPoints, kNPointsId, kNPoints, &F::text},
      {&DrawingType, kDrawingTypeId, kDrawingType, &F::text},
      {&ComboBox1, kComboBox1Id, kComboBox1, &F::text},
      {&Label1, kLabel1Id, kLabel1, &F::text},
      {&Label6, kLabel6Id, kLabel6, &F::text},
      {&Label7, kLabel7Id, kLabel7, &F::text},
      {&labb, kLabbId, kLabb, &F::text},
      {&Label28, kLabel28Id, kLabel28, &F::text},
      {&Label21, kLabel21Id, kLabel21, &F::text},
      {&Label26, kLabel26Id, kLabel26, &F::text},
      {&Label27, kLabel27Id, kLabel27, &F::text},
      {&s1, kS1Id, kS1, &F::text},
      {&s2, kS2Id, kS2, &F::text},
      {&l3, kL3Id, kL3, &F::text},
      {&l4, kL4Id, kL4, &F::text},
      // Last, so that they lie beneath the controls they enclose.
      {&GroupBox2, kGroupBox2Id, kGroupBox2, &F::form},
      {&GroupBox1, kGroupBox1Id, kGroupBox1, &F::form},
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
  for (const NumberField& number : kNumberFields) s.*number.setting = (this->*number.field).Value();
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
  LoadSettingsOf(WithPreset(TSaverSettings{}, *preset));
}
