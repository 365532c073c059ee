#include "bench/host_frame_rate.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "bench/bench_settings_key.h"
#include "bench/clear_and_present_window.h"
#include "bench/median.h"
#include "bench/recorded_errors.h"
#include "bench/serve_messages.h"
#include "hosting/full_screen_form.h"
#include "platform/dib_canvas.h"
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
    if (message.message == WM_QUIT) throw std::runtime_error("A quit request reached the benchmark.");
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace

FrameRate FullScreenHostFrameRate(const TSaverSettings& settings, std::chrono::milliseconds warmUp,
                                  std::chrono::milliseconds measured) {
  const RecordedErrors errors;
  BenchSettingsKey key(settings);
  bool closed = false;
  FrameRate rate;
  {
    TfrmFullScreen form(key.Store());
    form.Create();
    form.SetClosedHook([&] { closed = true; });
    form.Show();
    ServeMessagesFor(warmUp);
    const int framesBefore = form.Stage()->PresentedFrames();
    const auto start = Clock::now();
    ServeMessagesFor(measured);
    rate.frames = form.Stage()->PresentedFrames() - framesBefore;
    rate.seconds = SecondsBetween(start, Clock::now());
  }  // the window goes after the engine's run has ended
  errors.Rethrow();
  // Xvfb has no input of its own; a close here means something else sent input to the window.
  if (closed) throw std::runtime_error("The full-screen window closed while it was measured.");
  return rate;
}

ClearAndPresentRate ClearAndPresentFrameRate(std::chrono::milliseconds warmUp, std::chrono::milliseconds measured) {
  ClearAndPresentWindow window;
  std::vector<double> clears;
  std::vector<double> presents;
  const auto runUntil = [&](Clock::time_point deadline) {
    int frames = 0;
    for (auto now = Clock::now(); now < deadline; ++frames) {
      window.Clear();
      const auto cleared = Clock::now();
      if (!window.Present()) throw std::runtime_error("BitBlt to the window failed.");
      const auto presented = Clock::now();
      clears.push_back(MicrosecondsBetween(now, cleared));
      presents.push_back(MicrosecondsBetween(cleared, presented));
      ServePendingMessages();
      now = Clock::now();
    }
    return frames;
  };
  runUntil(Clock::now() + warmUp);
  clears.clear();
  presents.clear();
  ClearAndPresentRate result;
  const auto start = Clock::now();
  result.rate.frames = runUntil(start + measured);
  result.rate.seconds = SecondsBetween(start, Clock::now());
  result.clearMicroseconds = Median(clears);
  result.presentMicroseconds = Median(presents);
  return result;
}

double DrawStepMicroseconds(const TSaverSettings& settings, int frames) {
  const std::int32_t width = GetSystemMetrics(SM_CXSCREEN);
  const std::int32_t height = GetSystemMetrics(SM_CYSCREEN);
  DibCanvas frame(width, height);
  WaveFigure figure(settings);
  figure.Start(RandomSource{});
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    figure.DrawStep(frame.Canvas(), width, height);
    times.push_back(MicrosecondsBetween(start, Clock::now()));
  }
  return Median(times);
}
