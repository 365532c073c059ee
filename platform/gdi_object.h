#pragma once

#include <windows.h>

#include "platform/unique_handle.h"

// A GDI object of our own (a pen, brush, font or bitmap from one of the Create calls), deleted with
// DeleteObject. It must not be selected into a DC any more when it goes.
template <class Handle_>
struct GdiObjectTraits {
  using Handle = Handle_;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { DeleteObject(handle); }
};

template <class Handle>
using GdiObject = UniqueHandle<GdiObjectTraits<Handle>>;
