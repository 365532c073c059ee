/*
 * Holds a memory device context: construction creates it or throws, and a move leaves the source
 * null so that only one object deletes it.
 */
#include "platform/compatible_dc.h"

#include <stdexcept>
#include <utility>

CompatibleDC::CompatibleDC(HDC reference) : dc_(CreateCompatibleDC(reference)) {
  if (dc_ == nullptr) throw std::runtime_error("Cannot create a memory device context.");
}

CompatibleDC::~CompatibleDC() {
  if (dc_ != nullptr) DeleteDC(dc_);
}

CompatibleDC::CompatibleDC(CompatibleDC&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
