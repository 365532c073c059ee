#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>

// Serves this thread's messages (as a message loop would) until `done` holds or `timeout` has
// passed; returns whether `done` held. `done` may depend on other threads or processes, so it is
// checked at least every `longestWait` while no message comes.
inline bool PumpMessagesUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(10000),
                              std::chrono::milliseconds longestWait = std::chrono::milliseconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;  // a quit meant for a loop under test; not ours
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (done()) return true;
    }
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE,
                              static_cast<DWORD>(std::min<long long>(left.count(), longestWait.count())),
                              QS_ALLINPUT);
  }
}

// Serves this thread's messages for `duration`, waking at least every `longestWait` while none comes.
inline void PumpMessagesFor(std::chrono::milliseconds duration,
                            std::chrono::milliseconds longestWait = std::chrono::milliseconds(10)) {
  PumpMessagesUntil([] { return false; }, duration, longestWait);
}
