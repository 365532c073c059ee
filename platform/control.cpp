#include "platform/control.h"

#include <stdexcept>
#include <vector>

#include "platform/window_class.h"

namespace {

// The window property that ties a control's windows to their object.
constexpr const char* kOwnerProperty = "TidewispControl";

HWND SenderOf(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(lParam);  // null for menus, accelerators and window scroll bars
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    default:
      return nullptr;
  }
}

}  // namespace

Control::Control(const char* className, DWORD style, DWORD exStyle)
    : className_(className), style_(style), exStyle_(exStyle) {}

Control::~Control() {
  if (!window_) return;
  Disown(window_.get());
  window_.reset();
}

void Control::Create(HWND parent, int id, const ControlBounds& bounds, HFONT font) {
  if (window_) throw std::logic_error("A control's window is made only once.");
  // Made without its text, which is set afterwards: some classes ignore the text they are created
  // with (a drop-down list's edit box starts empty), and under Wine a title of 32767 characters or
  // more makes CreateWindowEx itself fail, while WM_SETTEXT takes text of any length.
  window_ = CreateChild(className_, "", style_, exStyle_, parent, id, bounds);
  Claim(Handle());
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!text_.empty() && SetWindowTextA(Handle(), text_.c_str()) == FALSE) {
    throw std::runtime_error("Cannot set a control's text.");
  }
  WindowCreated();
}

void Control::Place(const ControlBounds& bounds, HFONT font) {
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                   SWP_NOZORDER | SWP_NOACTIVATE) == FALSE) {
    throw std::runtime_error("Cannot move a control.");
  }
  Placed(bounds);
}

void Control::SetText(std::string_view text) {
  text_ = text;
  if (!window_) return;
  if (SetWindowTextA(Handle(), text_.c_str()) == FALSE) throw std::runtime_error("Cannot set a control's text.");
  TextChanged();
}

std::string Control::Text() const {
  if (!window_) return text_;
  std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(Handle())) + 1);
  const int length = GetWindowTextA(Handle(), buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<LRESULT> Control::Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND sender = SenderOf(message, wParam, lParam);
  if (sender == nullptr) return std::nullopt;
  Control* control = OwnerOf(sender);
  if (control == nullptr) return std::nullopt;
  return control->HandleNotification(message, wParam, lParam);
}

std::optional<LRESULT> Control::HandleNotification(UINT, WPARAM, LPARAM) { return std::nullopt; }

void Control::Claim(HWND part) {
  if (SetPropA(part, kOwnerProperty, this) == FALSE) throw std::runtime_error("Cannot tie a control to its window.");
}

void Control::Disown(HWND part) { RemovePropA(part, kOwnerProperty); }

Control* Control::OwnerOf(HWND window) { return static_cast<Control*>(GetPropA(window, kOwnerProperty)); }

UniqueWindow Control::CreateChild(const char* className, const char* text, DWORD style, DWORD exStyle,
                                  HWND parent, int id, const ControlBounds& bounds) {
  // A child window's "menu" is its control ID.
  UniqueWindow window(CreateWindowExA(exStyle, className, text, style | WS_CHILD | WS_VISIBLE, bounds.left,
                                      bounds.top, bounds.width, bounds.height, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), nullptr));
  if (!window) throw std::runtime_error(std::string("Cannot create a control of class ") + className + ".");
  return window;
}
