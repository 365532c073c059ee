/*
 * Owns one event handle, which can move into a new object but is never copied or assigned.
 */
#pragma once

#include <windows.h>

#include <stdexcept>
#include <utility>

// An auto-reset event from CreateEventA, unsignalled at first, closed with CloseHandle on
// destruction.
class CreatedEvent {
 public:
  CreatedEvent() : event_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
    if (event_ == nullptr) throw std::runtime_error("Cannot create an event.");
  }
  ~CreatedEvent() {
    if (event_ != nullptr) CloseHandle(event_);
  }
  // Leaves null in the source, whose destructor then skips CloseHandle, so the handle is closed
  // only once.
  CreatedEvent(CreatedEvent&& other) noexcept : event_(std::exchange(other.event_, nullptr)) {}
  CreatedEvent& operator=(CreatedEvent&&) = delete;
  CreatedEvent(const CreatedEvent&) = delete;
  CreatedEvent& operator=(const CreatedEvent&) = delete;

  HANDLE get() const { return event_; }

 private:
  HANDLE event_;
};
