#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/control.h"
#include "platform/window_subclass.h"

// A number field: an edit box with up and down buttons beside it, and a range.
//
// - SetValue brings the value into the range.
// - Leaving the field (it loses the focus) brings a typed number into the range; text that is not
//   a whole number stays as it is.
// - The buttons and the up and down arrow keys step the value by the increment within the range.
// - Only digits, the two signs and the decimal separator can be typed; other characters are
//   refused with a beep (control characters such as backspace pass).
// - Value gives the whole number written in the text as it stands, NOT brought into the range (a
//   number typed and not yet left may lie outside it), or the minimum when the text is not a whole
//   number.
class SpinEdit final : public Control {
 public:
  SpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t increment);
  // A field whose range is given later by SetRange.
  SpinEdit();
  ~SpinEdit() override;

  // Gives the field its range and increment and shows the minimum.
  void SetRange(std::int32_t minValue, std::int32_t maxValue, std::int32_t increment);

  void SetValue(std::int32_t value);
  std::int32_t Value() const;

  // `bounds` takes the edit box and the buttons, which stand inside it at its right.
  void Create(HWND parent, int id, const ControlBounds& bounds, HFONT font) override;
  HWND UpDownHandle() const { return upDown_.get(); }

 protected:
  void WindowCreated() override;
  void Placed(const ControlBounds& bounds) override;
  std::optional<LRESULT> HandleNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static ControlBounds ButtonsBounds(const ControlBounds& bounds);
  std::optional<LRESULT> HandleEditMessage(UINT message, WPARAM wParam);
  void Step(int direction);
  void BringIntoRange();

  std::int32_t minValue_ = 0;
  std::int32_t maxValue_ = 0;
  std::int32_t increment_ = 1;
  UniqueWindow upDown_;
  std::optional<WindowSubclass> editKeys_;  // the arrow keys and typed characters, before the edit box sees them
};
