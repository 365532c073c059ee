#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "platform/message_window.h"

// A periodic timer whose ticks arrive as calls on the main thread while it serves its messages,
// from construction to destruction.
//
// A tick is a posted message, not WM_TIMER: the system delivers WM_TIMER only when no posted message
// waits, and an animation at full speed keeps a request for its next frame posted almost all the
// time. Posted messages are served in the order they came, so a tick is never starved by frames.
class Timer {
 public:
  // Throws std::runtime_error when the system refuses.
  Timer(DWORD intervalMilliseconds, std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

 private:
  static void CALLBACK Elapsed(PVOID self, BOOLEAN);

  std::function<void()> onTick_;
  MessageWindow window_;
  // A tick posted and not yet served: a main thread held up for a while gets one tick, not a pile.
  std::atomic<bool> tickWaiting_{false};
  HANDLE timer_ = nullptr;  // of the process's default timer queue
};
