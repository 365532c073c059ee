#pragma once

#include <windows.h>

#include <functional>

#include "platform/message_window.h"

// A periodic timer whose ticks arrive as calls on the main thread while it serves its messages,
// from construction to destruction.
class Timer {
 public:
  Timer(UINT intervalMilliseconds, std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

 private:
  static constexpr UINT_PTR kTimerId = 1;

  std::function<void()> onTick_;
  MessageWindow window_;
};
