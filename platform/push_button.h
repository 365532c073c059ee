#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/control.h"

// A push button. The default button of a dialog carries the default-button style, which the
// dialog's keyboard handling moves to whichever button has the focus.
class PushButton final : public Control {
 public:
  enum class Kind { normal, defaultButton };

  explicit PushButton(Kind kind = Kind::normal);

  // Runs on every click: mouse, space bar, or the dialog keys that press it (Enter, Esc).
  std::function<void()> OnClick;

 protected:
  std::optional<LRESULT> HandleNotification(UINT message, WPARAM wParam, LPARAM lParam) override;
};
