#pragma once

#include <atomic>
#include <stdexcept>

#include "core/saver_basics.h"

// An animation whose frame number `failingFrame` throws, as an engine error inside a frame would.
// Its frames before that draw nothing.
class FailingAnimation final : public TSaverBasics {
 public:
  static constexpr const char* kMessage = "The frame could not be drawn.";
  static constexpr int kNever = 0;  // as `failingFrame`: every frame draws nothing and none fails

  FailingAnimation(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, int failingFrame)
      : TSaverBasics(gate, canvas, rect), failingFrame_(failingFrame) {
    Delay = 1;
  }

 protected:
  void DrawStep() override {
    if (++frames_ == failingFrame_) throw std::runtime_error(kMessage);
  }

 private:
  const int failingFrame_;
  int frames_ = 0;  // main thread only
};
