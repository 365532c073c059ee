#pragma once

#include <windows.h>

// An object selected into a DC with SelectObject; the object the DC held before is selected back on
// destruction, so the DC is left as it was found and the object can then be deleted.
class SelectedObject {
 public:
  // Throws std::runtime_error when the selection fails. `dc` and `object` must outlive this.
  SelectedObject(HDC dc, HGDIOBJ object);
  ~SelectedObject();
  SelectedObject(SelectedObject&& other) noexcept;
  SelectedObject& operator=(SelectedObject&&) = delete;
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};
