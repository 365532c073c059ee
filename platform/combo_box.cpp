#include "platform/combo_box.h"

#include <stdexcept>

ComboBox::ComboBox() : Control("COMBOBOX", WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL) {}

void ComboBox::AddItem(std::string_view item) {
  items_.emplace_back(item);
  if (Handle() != nullptr) InsertItem(items_.back());
}

void ComboBox::Create(HWND parent, int id, const ControlBounds& bounds, HFONT font) {
  Control::Create(parent, id, bounds, font);
  SizeDroppedList(bounds);
}

// A drop-down combo box's window height is that of the box with its list dropped; the closed box's
// own height follows from its font, and its window rectangle is that of the closed box.
void ComboBox::SizeDroppedList(const ControlBounds& bounds) const {
  const auto itemHeight = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, 0, 0));
  const int listHeight = itemHeight * visibleItems_ + 2 * GetSystemMetrics(SM_CYEDGE);
  RECT closed{};
  GetWindowRect(Handle(), &closed);
  SetWindowPos(Handle(), nullptr, 0, 0, bounds.width, (closed.bottom - closed.top) + listHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBox::WindowCreated() {
  for (const std::string& item : items_) InsertItem(item);
}

void ComboBox::InsertItem(const std::string& item) const {
  const LRESULT index = SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  if (index == CB_ERR || index == CB_ERRSPACE) throw std::runtime_error("Cannot add an entry to a drop-down list.");
}

std::optional<LRESULT> ComboBox::HandleNotification(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return std::nullopt;
  switch (HIWORD(wParam)) {
    case CBN_EDITCHANGE:
      if (changingText_) return 0;
      if (OnChange) OnChange();
      return 0;
    case CBN_SELCHANGE:
      TakePickedItemText();
      if (OnChange) OnChange();
      return 0;
    default:
      return std::nullopt;
  }
}

// The system sends CBN_SELCHANGE before it puts the picked entry into the edit box, so the text at
// that moment is still the one before the pick. It is set here first, as the handlers expect.
void ComboBox::TakePickedItemText() {
  const LRESULT picked = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
  if (picked == CB_ERR) return;
  const LRESULT length = SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(picked), 0);
  if (length == CB_ERR) return;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied =
      SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(picked), reinterpret_cast<LPARAM>(text.data()));
  if (copied == CB_ERR) return;
  text.resize(static_cast<std::size_t>(copied));
  changingText_ = true;
  SetWindowTextA(Handle(), text.c_str());
  changingText_ = false;
}
