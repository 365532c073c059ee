#include "platform/spin_edit.h"

#include <commctrl.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>


namespace {

// An optional sign and decimal digits filling the whole text, within 32 bits.
std::optional<std::int32_t> WholeNumberIn(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

char DecimalSeparator() {
  char separator[4] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) == 0) return '.';
  return separator[0];
}

bool MayBeTyped(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code < 32) return true;  // backspace and the editing shortcuts
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == DecimalSeparator();
}

}  // namespace

SpinEdit::SpinEdit() : Control("EDIT", WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
  SetValue(minValue_);
}

SpinEdit::SpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t increment) : SpinEdit() {
  SetRange(minValue, maxValue, increment);
}

void SpinEdit::SetRange(std::int32_t minValue, std::int32_t maxValue, std::int32_t increment) {
  if (minValue > maxValue || increment <= 0) throw std::invalid_argument("A spin field needs a range and a step.");
  minValue_ = minValue;
  maxValue_ = maxValue;
  increment_ = increment;
  SetValue(minValue);
}

// The buttons' claim goes before their window; the subclass of the edit box goes with its member.
SpinEdit::~SpinEdit() {
  if (upDown_) Disown(upDown_.get());
}

void SpinEdit::Create(HWND parent, int id, const ControlBounds& bounds, HFONT font) {
  Control::Create(parent, id, bounds, font);
  upDown_ = CreateChild(UPDOWN_CLASSA, "", UDS_ALIGNRIGHT, 0, parent, 0, ButtonsBounds(bounds));
  Claim(upDown_.get());
  SendMessageA(upDown_.get(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
  // The buttons' own position never moves (every step is refused at UDN_DELTAPOS and done here),
  // so it never reaches an end of its range, where the buttons would stop.
  SendMessageA(upDown_.get(), UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
  SendMessageA(upDown_.get(), UDM_SETPOS32, 0, 0);
}

// Aligned to the edit box's right edge, the buttons take their width from the box and draw
// themselves within its border.
ControlBounds SpinEdit::ButtonsBounds(const ControlBounds& bounds) {
  const int buttonsWidth = std::min(bounds.width / 2, (bounds.height * 2 + 2) / 3);
  return ControlBounds{bounds.left + bounds.width - buttonsWidth, bounds.top, buttonsWidth, bounds.height};
}

// The edit box stands at `bounds` again; the buttons are sized for it and aligned anew, as Create
// did. Naming the same buddy again is safe: the buttons take their hook off the old buddy before
// they hook the new one.
void SpinEdit::Placed(const ControlBounds& bounds) {
  const ControlBounds buttons = ButtonsBounds(bounds);
  if (SetWindowPos(upDown_.get(), nullptr, buttons.left, buttons.top, buttons.width, buttons.height,
                   SWP_NOZORDER | SWP_NOACTIVATE) == FALSE) {
    throw std::runtime_error("Cannot move a spin field's buttons.");
  }
  SendMessageA(upDown_.get(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(Handle()), 0);
}

void SpinEdit::WindowCreated() {
  editKeys_.emplace(Handle(), [this](UINT message, WPARAM wParam, LPARAM) { return HandleEditMessage(message, wParam); });
}

void SpinEdit::SetValue(std::int32_t value) { SetText(std::to_string(std::clamp(value, minValue_, maxValue_))); }

std::int32_t SpinEdit::Value() const { return WholeNumberIn(Text()).value_or(minValue_); }

std::optional<LRESULT> SpinEdit::HandleNotification(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_KILLFOCUS) BringIntoRange();
      return std::nullopt;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom != upDown_.get() || header->code != UDN_DELTAPOS) return std::nullopt;
      const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
      if (change->iDelta != 0) Step(change->iDelta > 0 ? 1 : -1);
      return TRUE;  // refuses the buttons' own change of position
    }
    case WM_VSCROLL:
      return 0;  // the buttons report their (unchanged) position after every step
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> SpinEdit::HandleEditMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_UP) Step(1);
      else if (wParam == VK_DOWN) Step(-1);
      else return std::nullopt;
      return 0;
    case WM_CHAR:
      if (MayBeTyped(static_cast<char>(wParam))) return std::nullopt;
      MessageBeep(MB_OK);
      return 0;
    default:
      return std::nullopt;
  }
}

void SpinEdit::Step(int direction) {
  const std::int64_t next = std::int64_t{Value()} + std::int64_t{direction} * increment_;
  SetValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, minValue_, maxValue_)));
}

void SpinEdit::BringIntoRange() {
  const std::int32_t typed = Value();
  if (std::clamp(typed, minValue_, maxValue_) != typed) SetValue(typed);
}
