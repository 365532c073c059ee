#pragma once

#include <windows.h>

// A memory device context from CreateCompatibleDC, deleted with DeleteDC on destruction. Whatever
// was selected into it must be selected out first (SelectedObject does that when it goes).
class CompatibleDC {
 public:
  // Compatible with `reference`, or with the screen when that is null. Throws std::runtime_error
  // when the system refuses.
  explicit CompatibleDC(HDC reference);
  ~CompatibleDC();
  CompatibleDC(CompatibleDC&& other) noexcept;
  CompatibleDC& operator=(CompatibleDC&&) = delete;
  CompatibleDC(const CompatibleDC&) = delete;
  CompatibleDC& operator=(const CompatibleDC&) = delete;

  HDC get() const { return dc_; }

 private:
  HDC dc_;
};
