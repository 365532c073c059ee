/*
 * Pumps the calling thread's messages until a condition holds; the timed variant makes a
 * steady-clock deadline that condition.
 */
#include "bench/serve_messages.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "platform/timer.h"

void ServeMessagesUntil(const std::function<bool()>& done) {
  MSG message{};
  // Tested before the first wait, so a condition that already holds takes no message from the
  // queue.
  while (!done()) {
    const BOOL result = GetMessageA(&message, nullptr, 0, 0);
    if (result == 0) throw std::runtime_error("A quit request ended the message loop.");
    if (result < 0) throw std::runtime_error("GetMessage failed.");
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void ServeMessagesFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  // USER_TIMER_MINIMUM is 10 ms; the tick only matters when the queue is otherwise quiet.
  const auto interval = static_cast<UINT>(std::max<std::chrono::milliseconds::rep>(duration.count(), 10));
  // GetMessage blocks on an empty queue, so the tick's arrival is what gets the deadline checked
  // again; the callback has nothing to do.
  const Timer wakeUp(interval, [] {});
  ServeMessagesUntil([&] { return std::chrono::steady_clock::now() >= deadline; });
}
