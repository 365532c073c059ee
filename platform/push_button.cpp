/*
 * Turns the button's BN_CLICKED command into a call of OnClick; other messages get nullopt, so
 * they count as unhandled.
 */
#include "platform/push_button.h"

PushButton::PushButton(Kind kind)
    : Control("BUTTON", WS_TABSTOP | WS_GROUP | (kind == Kind::defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)) {}

std::optional<LRESULT> PushButton::HandleNotification(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return std::nullopt;
  if (OnClick) OnClick();
  return 0;
}
