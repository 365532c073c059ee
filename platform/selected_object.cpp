#include "platform/selected_object.h"

#include <stdexcept>
#include <utility>

SelectedObject::SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {
  // Null is failure for pens, brushes and bitmaps (regions, which report HGDI_ERROR, are not meant
  // for this).
  if (previous_ == nullptr) throw std::runtime_error("Cannot select a GDI object.");
}

SelectedObject::~SelectedObject() {
  if (previous_ != nullptr) SelectObject(dc_, previous_);
}

SelectedObject::SelectedObject(SelectedObject&& other) noexcept
    : dc_(other.dc_), previous_(std::exchange(other.previous_, nullptr)) {}
