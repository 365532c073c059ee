#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>

// A GDI object of our own (a pen, brush or bitmap from one of the Create calls), deleted with
// DeleteObject on destruction. It must not be selected into a DC any more when it goes.
template <class Handle>
class GdiObject {
 public:
  // Takes `handle`, just returned by the call named `creator`; throws std::runtime_error when that
  // call failed (returned null).
  GdiObject(Handle handle, const char* creator) : handle_(handle) {
    if (handle_ == nullptr) throw std::runtime_error(std::string(creator) + " failed.");
  }
  ~GdiObject() {
    if (handle_ != nullptr) DeleteObject(handle_);
  }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&&) = delete;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle get() const { return handle_; }

 private:
  Handle handle_;
};
