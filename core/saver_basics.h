#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "core/main_thread_gate.h"
#include "core/program_random.h"
#include "core/canvas.h"

// What a host keeps of a running animation: a way to ask it to stop, and the pause it makes between
// frames. Safe to use after the animation's object has released itself.
class SaverThreadRef {
 public:
  SaverThreadRef(std::shared_ptr<std::atomic<bool>> terminated, std::int32_t delay)
      : terminated_(std::move(terminated)), delay_(delay) {}
  // Asks the animation to stop after the frame and the pause in progress; returns at once.
  void Terminate() const { terminated_->store(true); }
  // Milliseconds between the end of one frame and the start of the next; 0: none, as fast as it draws.
  std::int32_t Delay() const { return delay_; }

 private:
  std::shared_ptr<std::atomic<bool>> terminated_;
  std::int32_t delay_;
};

// The base of every animation: a worker thread that clears the drawing area once and then, until
// told to stop, has the main thread draw one frame (DrawStep) and sleeps Delay milliseconds. While
// the gate holds the frames (the display is off), it waits before the next one.
// Objects release themselves when their run ends; create them only with Start.
class TSaverBasics {
 public:
  TSaverBasics(const TSaverBasics&) = delete;
  TSaverBasics& operator=(const TSaverBasics&) = delete;

  // Creates an animation of type T (constructed with `gate`, `canvas`, `rect` and `more`), then
  // starts its worker: the worker begins only once the most-derived constructor has finished.
  // Runs on the main thread.
  template <class T, class... More>
  static SaverThreadRef Start(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, More&&... more) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the animation owns itself; Run deletes it
    auto* animation = new T(gate, canvas, rect, std::forward<More>(more)...);
    return animation->Launch();
  }

 protected:
  // `canvas` may be null (then nothing is drawn and no frame runs). Only the size of `rect` counts.
  TSaverBasics(MainThreadGate& gate, TCanvas* canvas, const TRect& rect, RandomSource random = {});
  virtual ~TSaverBasics() = default;

  // The worker's body: clear, seed, frames until terminated, AfterDrawing. A descendant that
  // overrides it does its own preparation and then calls this as its last step.
  virtual void Execute();
  // Draws one frame; runs on the main thread while the worker waits.
  virtual void DrawStep() {}
  // Runs once on the worker after the last frame.
  virtual void AfterDrawing() {}

  bool Terminated() const { return terminated_->load(); }
  // Runs `call` on the main thread and waits for it; rethrows what it threw.
  void Synchronize(const std::function<void()>& call) { gate_.Synchronize(call); }

  TCanvas* const Canvas;
  const std::int32_t Width;
  const std::int32_t Height;
  std::int32_t Delay = 1;  // set by constructors only; read before every pause
  const RandomSource Random;

 private:
  SaverThreadRef Launch();
  void Run() noexcept;  // the worker's entry: Execute, report an error, release, signal the end

  MainThreadGate& gate_;
  std::shared_ptr<std::atomic<bool>> terminated_ = std::make_shared<std::atomic<bool>>(false);
};
