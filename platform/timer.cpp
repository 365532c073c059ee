#include "platform/timer.h"

#include <stdexcept>

Timer::Timer(UINT intervalMilliseconds, std::function<void()> onTick)
    : onTick_(std::move(onTick)), window_([this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER || wParam != kTimerId) return std::nullopt;
        onTick_();
        return 0;
      }) {
  if (SetTimer(window_.Handle(), kTimerId, intervalMilliseconds, nullptr) == 0) {
    throw std::runtime_error("Cannot start a timer.");
  }
}

Timer::~Timer() { KillTimer(window_.Handle(), kTimerId); }
