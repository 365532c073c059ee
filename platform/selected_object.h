#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

// An object selected into a DC with SelectObject; the object the DC held before is selected back
// when it goes, so the DC is left as it was found and the object can then be deleted.
struct Selection {
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;

  friend bool operator==(const Selection&, const Selection&) = default;
};

struct SelectionTraits {
  using Handle = Selection;
  static constexpr Handle Invalid() noexcept { return {}; }
  static void Close(Handle selection) noexcept { SelectObject(selection.dc, selection.previous); }
};
using SelectedObject = UniqueHandle<SelectionTraits>;

// Selects `object` (a pen, brush, font or bitmap) into `dc`; empty when the selection fails. `dc`
// must outlive the result, `object` must outlive the selection.
inline SelectedObject SelectInto(HDC dc, HGDIOBJ object) {
  const HGDIOBJ previous = SelectObject(dc, object);
  return previous != nullptr ? SelectedObject({dc, previous}) : SelectedObject();
}
