#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/unique_window.h"

// Where a control stands in its parent's client area, in pixels.
struct ControlBounds {
  int left;
  int top;
  int width;
  int height;
};

// A child control of a form: a window of one of the system's control classes that belongs to this
// object. The object exists before its window: what is set on it before Create (its text, and the
// settings of the derived controls) is kept and given to the window when it is made, so a form can
// fill its controls before its own window exists. Once the window exists it holds the state.
//
// The notifications a control sends its parent (WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL) come
// back to the object through Reflect, which the form calls: each control handles its own.
//
// The window is destroyed with the object. Neither copyable nor movable: its windows point at it.
class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Makes the window: a child of `parent` with the control ID `id`, at `bounds`, showing its text
  // in `font` (which must outlive the window). Controls are made in tab order: the system steps
  // through a dialog's controls in the order they were made.
  virtual void Create(HWND parent, int id, const ControlBounds& bounds, HFONT font);

  // Moves the window to `bounds` and shows its text in `font` (which must outlive the window), as if
  // it had been made there with that font: for a form that follows a change of the screen's
  // resolution. The caller redraws.
  void Place(const ControlBounds& bounds, HFONT font);

  HWND Handle() const { return window_.get(); }

  void SetText(std::string_view text);
  std::string Text() const;

  // Gives a notification that a control's window sent its parent to the control that window belongs
  // to. Returns the message's result when that control handled it; nullopt when the sender is not
  // one of ours or did not handle it.
  static std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  Control(const char* className, DWORD style, DWORD exStyle = 0);

  // Called once the window exists, to give it what was set on the object before.
  virtual void WindowCreated() {}
  // Called after SetText has changed the window's text.
  virtual void TextChanged() {}
  // Called after Place has moved the window and changed its font, for what the control derives
  // from its size and font.
  virtual void Placed(const ControlBounds&) {}
  // A notification from one of this control's windows; nullopt leaves it to the form.
  virtual std::optional<LRESULT> HandleNotification(UINT message, WPARAM wParam, LPARAM lParam);

  // Makes `part`, another window of this control, report its notifications here too. The part's
  // claim is dropped before it is destroyed (Disown).
  void Claim(HWND part);
  static void Disown(HWND part);
  // The control a claimed window belongs to, or nullptr.
  static Control* OwnerOf(HWND window);

  // Makes a child window of `parent` with this module's instance; throws when the system refuses.
  static UniqueWindow CreateChild(const char* className, const char* text, DWORD style, DWORD exStyle, HWND parent,
                                  int id, const ControlBounds& bounds);

 private:
  const char* className_;
  DWORD style_;
  DWORD exStyle_;
  UniqueWindow window_;  // destroyed with the control, unless its parent took it first
  std::string text_;  // the text until the window exists
};
