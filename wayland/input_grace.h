#pragma once

#include <chrono>
#include <cstdint>

#include "core/grace_count.h"

// When input ends the saver, counted across every output and seat: a key, a pointer button or a touch
// pressed ends it at once; pointer motions and button releases only when more than six of them arrive
// between two ticks of a 2-second timer, so that a nudged mouse, or one that settles after a click,
// does not. The timer ticks every 2 seconds from the start; it is read when input comes, so it never
// wakes the program by itself.
class InputGrace {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr std::int32_t kLetPass = kGraceCount;
  static constexpr Clock::duration kTick = kGraceRefillInterval;

  enum class Input { kKeyPressed, kButtonPressed, kButtonReleased, kPointerMotion, kTouchDown };

  explicit InputGrace(Clock::time_point start) : nextTick_(start + kTick) {}

  void Take(Input input, Clock::time_point now) {
    if (now >= nextTick_) {
      grace_ = kLetPass;
      nextTick_ += ((now - nextTick_) / kTick + 1) * kTick;
    }
    const bool counted = input == Input::kButtonReleased || input == Input::kPointerMotion;
    if (!counted || grace_ <= 0) {
      ends_ = true;
      return;
    }
    --grace_;
  }
  bool Ends() const { return ends_; }

 private:
  Clock::time_point nextTick_;
  std::int32_t grace_ = kLetPass;
  bool ends_ = false;
};
