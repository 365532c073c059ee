#pragma once

#include <chrono>
#include <functional>

// Serves this thread's messages the way the program's main loop does (GetMessage, TranslateMessage,
// DispatchMessage) until `done` holds; it is checked after every message, so it must become true
// through a message (a posted call, a timer tick). Throws std::runtime_error when a quit request or
// an error ends the loop instead.
void ServeMessagesUntil(const std::function<bool()>& done);

// The same, for `duration` of wall time. A timer wakes the loop at the end when nothing else comes.
void ServeMessagesFor(std::chrono::milliseconds duration);
