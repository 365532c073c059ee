#pragma once

#include <windows.h>

#include <cstdint>

// A window handle carried as a signed 32-bit number (the command line's form). Window handles are
// 32-bit values sign-extended on 64-bit Windows, so the conversion goes through intptr_t.
inline HWND WindowFromHandleValue(std::int32_t value) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(value));
}

inline HWND WindowFromPointerValue(std::intptr_t value) { return reinterpret_cast<HWND>(value); }

inline std::intptr_t PointerValueOf(HWND window) { return reinterpret_cast<std::intptr_t>(window); }
