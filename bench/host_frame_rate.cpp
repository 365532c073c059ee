/*
 * Measures frame rates in two ways: the saver's full-screen form running by itself while this
 * thread serves messages, and a loop that draws and presents on this thread. For the form, the
 * rate comes from how far each stage's finished-frame counter moves during the span. The two bare
 * cases share one loop and differ only in the draw call they hand it. Each case discards a warm-up
 * first and pairs its frame count with the time that really passed.
 */
#include "bench/host_frame_rate.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

#include "bench/bare_saver_window.h"
#include "bench/bench_settings_key.h"
#include "bench/median.h"
#include "bench/recorded_errors.h"
#include "bench/serve_messages.h"
#include "hosting/full_screen_form.h"
#include "wave/wave_figure.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double MicrosecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Handles whatever is queued, without waiting.
void ServePendingMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has already taken the quit message off the queue, so carrying on would lose the
    // request.
    if (message.message == WM_QUIT) throw std::runtime_error("A quit request reached the benchmark.");
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Frames of `draw` then Present on `window`, the queue served after each, for `warmUp` and then for
// `measured`.
template <class Draw>
BareFrameRate BareFrameLoop(BareSaverWindow& window, Draw draw, std::chrono::milliseconds warmUp,
                            std::chrono::milliseconds measured) {
  std::vector<double> draws;
  std::vector<double> presents;
  // The deadline is checked only between frames, so the last frame may run past it, and a deadline
  // already reached gives 0 frames.
  const auto runUntil = [&](Clock::time_point deadline) {
    int frames = 0;
    for (auto now = Clock::now(); now < deadline; ++frames) {
      draw();
      const auto drawn = Clock::now();
      if (!window.Present()) throw std::runtime_error("BitBlt to the window failed.");
      const auto presented = Clock::now();
      draws.push_back(MicrosecondsBetween(now, drawn));
      presents.push_back(MicrosecondsBetween(drawn, presented));
      ServePendingMessages();
      // A fresh reading keeps the time spent on the queue out of the next draw time, though it
      // still lowers the frame rate.
      now = Clock::now();
    }
    return frames;
  };
  runUntil(Clock::now() + warmUp);
  // Warm-up timings must not reach the medians.
  draws.clear();
  presents.clear();
  BareFrameRate result;
  const auto start = Clock::now();
  result.rate.frames = runUntil(start + measured);
  // Read again because the last frame can overrun: 100 frames that end after 2.004 s of a 2 s span
  // make 49.9 per second, not 50.
  result.rate.seconds = SecondsBetween(start, Clock::now());
  // Median throws on an empty vector, so a measured span too short for one frame ends in an
  // exception.
  result.drawMicroseconds = Median(draws);
  result.presentMicroseconds = Median(presents);
  return result;
}

}  // namespace

std::vector<FrameRate> FullScreenHostFrameRates(const TSaverSettings& settings, std::chrono::milliseconds warmUp,
                                                std::chrono::milliseconds measured) {
  const RecordedErrors errors;
  BenchSettingsKey key(settings);
  // Declared outside the form's block because the closed hook writes to it through a reference.
  bool closed = false;
  std::vector<FrameRate> rates;
  {
    TfrmFullScreen form(key.Store());
    form.Create();
    form.SetClosedHook([&] { closed = true; });
    form.Show();
    // These pointers are borrowed from the form and its windows, so they are used only inside this
    // block.
    std::vector<const AnimationStage*> stages{form.Stage()};
    for (const auto& window : form.MonitorWindows()) stages.push_back(window->Stage());
    ServeMessagesFor(warmUp);
    // The counters include warm-up frames: a stage at 120 here and at 320 after 2 s counts as 200
    // frames, 100 per second.
    std::vector<int> framesBefore;
    for (const AnimationStage* stage : stages) framesBefore.push_back(stage->FinishedFrames());
    const auto start = Clock::now();
    ServeMessagesFor(measured);
    const double seconds = SecondsBetween(start, Clock::now());
    for (std::size_t i = 0; i < stages.size(); ++i) {
      rates.push_back(FrameRate{stages[i]->FinishedFrames() - framesBefore[i], seconds});
    }
  }  // the windows go after the engines' runs have ended
  errors.Rethrow();
  // Xvfb has no input of its own; a close here means something else sent input to the window.
  if (closed) throw std::runtime_error("The full-screen window closed while it was measured.");
  return rates;
}

BareFrameRate ClearAndPresentFrameRate(std::chrono::milliseconds warmUp, std::chrono::milliseconds measured) {
  BareSaverWindow window;
  return BareFrameLoop(window, [&] { window.Clear(); }, warmUp, measured);
}

BareFrameRate DrawAndPresentFrameRate(const TSaverSettings& settings, std::chrono::milliseconds warmUp,
                                      std::chrono::milliseconds measured) {
  BareSaverWindow window;
  WaveFigure figure(settings);
  figure.Start(RandomSource{});
  const std::int32_t width = window.Width();
  const std::int32_t height = window.Height();
  return BareFrameLoop(window, [&] { figure.DrawStep(window.Canvas(), width, height); }, warmUp, measured);
}
