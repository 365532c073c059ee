/*
 * Averages frames over windows of at least one second: 90 frames in 1.5 s give 60.
 */
#include "hack/frame_rate.h"

void FrameRateMeter::CountFrame(Clock::time_point now) {
  if (frames_ < 0) {
    since_ = now;
    frames_ = 0;
    return;
  }
  ++frames_;
  const double seconds = std::chrono::duration<double>(now - since_).count();
  if (seconds < 1.0) return;
  rate_ = static_cast<double>(frames_) / seconds;
  since_ = now;
  frames_ = 0;
}
