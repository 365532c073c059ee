#include "bench/gate_round_trip.h"

#include <windows.h>

#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

#include "bench/created_event.h"
#include "bench/serve_messages.h"
#include "platform/message_window.h"
#include "platform/window_gate.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpCalls = 200;
constexpr UINT kAnswerMessage = WM_APP + 7;

// Runs `roundTrip` on a worker thread kWarmUpCalls times, then `calls` times under the clock, then
// `finish` once, while this thread serves its queue until `finished` holds. Returns the timed
// nanoseconds per round trip; rethrows what the worker threw.
template <class RoundTrip, class Finish>
double TimeOnWorker(int calls, RoundTrip roundTrip, Finish finish, const bool& finished) {
  double nanoseconds = 0;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      for (int i = 0; i < kWarmUpCalls; ++i) roundTrip();
      const auto start = Clock::now();
      for (int i = 0; i < calls; ++i) roundTrip();
      nanoseconds = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    } catch (...) {
      failure = std::current_exception();
    }
    finish();  // always, so the main thread's loop ends
  });
  ServeMessagesUntil([&] { return finished; });
  worker.join();
  if (failure) std::rethrow_exception(failure);
  return nanoseconds / calls;
}

}  // namespace

double SynchronizeRoundTripNanoseconds(int calls) {
  // No animation runs through this gate, so nothing can report an error to it.
  WindowGate gate([](std::exception_ptr) { std::terminate(); }, nullptr);
  bool finished = false;  // main thread only: set by the last call
  const std::function<void()> empty = [] {};
  const std::function<void()> finish = [&finished] { finished = true; };
  return TimeOnWorker(
      calls, [&] { gate.Synchronize(empty); }, [&] { gate.Synchronize(finish); }, finished);
}

double PostAndWaitRoundTripNanoseconds(int calls) {
  const CreatedEvent answered;
  bool finished = false;  // main thread only: set by the last message
  MessageWindow window([&](UINT message, WPARAM last, LPARAM) -> std::optional<LRESULT> {
    if (message != kAnswerMessage) return std::nullopt;
    if (last != 0) finished = true;
    SetEvent(answered.get());
    return 0;
  });
  const HWND target = window.Handle();
  const auto postAndWait = [&](WPARAM last) {
    if (!PostMessageA(target, kAnswerMessage, last, 0)) throw std::runtime_error("PostMessage failed.");
    if (WaitForSingleObject(answered.get(), INFINITE) != WAIT_OBJECT_0) {
      throw std::runtime_error("Waiting for the answer failed.");
    }
  };
  return TimeOnWorker(
      calls, [&] { postAndWait(0); }, [&] { postAndWait(1); }, finished);
}
