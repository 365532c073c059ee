#include "platform/timer.h"

#include <stdexcept>

namespace {

constexpr UINT kTickMessage = WM_APP + 2;

}  // namespace

Timer::Timer(DWORD intervalMilliseconds, std::function<void()> onTick)
    : onTick_(std::move(onTick)), window_([this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kTickMessage) return std::nullopt;
        tickWaiting_ = false;
        onTick_();
        return 0;
      }) {
  if (CreateTimerQueueTimer(&timer_, nullptr, Elapsed, this, intervalMilliseconds, intervalMilliseconds,
                            WT_EXECUTEINTIMERTHREAD) == FALSE) {
    throw std::runtime_error("Cannot start a timer.");
  }
}

// Waits until no tick is being posted any more; a tick already posted goes with the window.
Timer::~Timer() { DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE); }

// On the timer queue's thread.
void CALLBACK Timer::Elapsed(PVOID self, BOOLEAN) {
  auto* timer = static_cast<Timer*>(self);
  if (timer->tickWaiting_.exchange(true)) return;
  if (PostMessageA(timer->window_.Handle(), kTickMessage, 0, 0) == FALSE) timer->tickWaiting_ = false;
}
