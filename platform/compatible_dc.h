#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

// A memory device context from CreateCompatibleDC, deleted with DeleteDC. Whatever was selected
// into it must be selected out first (a SelectedObject does that when it goes).
struct CompatibleDCTraits {
  using Handle = HDC;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle dc) noexcept { DeleteDC(dc); }
};
using CompatibleDC = UniqueHandle<CompatibleDCTraits>;

// Compatible with `reference`, or with the screen when that is null; empty when the system refuses.
inline CompatibleDC CreateCompatibleDCFor(HDC reference) { return CompatibleDC(CreateCompatibleDC(reference)); }
