#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control.h"

// An editable drop-down list: the user picks one of its entries or types any text.
class ComboBox final : public Control {
 public:
  ComboBox();

  void AddItem(std::string_view item);

  // Runs after every edit of the text and after every pick from the list. On a pick the text has
  // already become the picked entry when it runs.
  std::function<void()> OnChange;

  // `bounds` is the closed box; the list drops below it, tall enough for `visibleItems` entries.
  void SetVisibleItems(int visibleItems) { visibleItems_ = visibleItems; }
  void Create(HWND parent, int id, const ControlBounds& bounds, HFONT font) override;

 protected:
  void WindowCreated() override;
  void Placed(const ControlBounds& bounds) override { SizeDroppedList(bounds); }
  std::optional<LRESULT> HandleNotification(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void InsertItem(const std::string& item) const;
  void SizeDroppedList(const ControlBounds& bounds) const;
  void TakePickedItemText();

  std::vector<std::string> items_;
  int visibleItems_ = 8;
  bool changingText_ = false;
};
