#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/control.h"

// A horizontal track bar with a tick at every position on both sides; the arrow and page keys move
// the thumb by one position. The thumb is as long as the bar's height leaves room for with the ticks
// above and below it.
class TrackBar final : public Control {
 public:
  TrackBar(std::int32_t minimum, std::int32_t maximum, std::int32_t position);

  // Brought into the range.
  void SetPosition(std::int32_t position);
  std::int32_t Position() const;

 protected:
  void WindowCreated() override;
  void Placed(const ControlBounds&) override { FitThumb(); }

 private:
  void FitThumb() const;

  std::int32_t minimum_;
  std::int32_t maximum_;
  std::int32_t position_;  // until the window exists
};
