/*
 * Runs the full-screen form on this thread's message loop and samples the process's resources
 * along the way. Time and frames count from the first finished picture, so start-up is left out.
 * Samples are paced by frames when a frame count is given, otherwise by seconds, and a closed
 * window ends either loop early.
 */
#include "bench/host_soak.h"

#include <algorithm>
#include <stdexcept>

#include "bench/bench_settings_key.h"
#include "bench/recorded_errors.h"
#include "bench/serve_messages.h"
#include "hosting/full_screen_form.h"

std::vector<SoakSample> RunSoak(const TSaverSettings& settings, const SoakLength& length) {
  using Clock = std::chrono::steady_clock;
  const RecordedErrors errors;
  BenchSettingsKey key(settings);
  std::vector<SoakSample> samples;
  bool closed = false;
  {
    TfrmFullScreen form(key.Store());
    form.Create();
    form.SetClosedHook([&] { closed = true; });
    form.Show();
    ServeMessagesUntil([&] { return form.Stage()->FinishedFrames() > 0; });
    const int firstFrame = form.Stage()->FinishedFrames();
    const auto start = Clock::now();
    const auto sample = [&] {
      samples.push_back({std::chrono::duration<double>(Clock::now() - start).count(),
                         form.Stage()->FinishedFrames() - firstFrame, SampleProcessResources()});
    };
    sample();
    if (length.frames > 0) {
      // At least 1, or the loop would never advance: 500 frames give steps of 50, while 5 frames
      // would give 0.
      const int every = std::max(1, length.frames / 10);
      const auto deadline = start + length.duration;
      for (int frames = every; frames <= length.frames && !closed && Clock::now() < deadline; frames += every) {
        // The deadline and the closed flag also end the wait, so an animation that stalls cannot
        // hold it forever.
        ServeMessagesUntil([&] {
          return closed || Clock::now() >= deadline || form.Stage()->FinishedFrames() - firstFrame >= frames;
        });
        sample();
      }
    } else {
      for (auto elapsed = std::chrono::seconds{0}; elapsed < length.duration && !closed;) {
        // The last step is cut to fit: 25 s at an interval of 10 s runs as 10, 10 and 5.
        const auto step = std::min(length.interval, length.duration - elapsed);
        ServeMessagesFor(step);
        elapsed += step;
        sample();
      }
    }
  }
  errors.Rethrow();
  if (closed) throw std::runtime_error("The full-screen window closed during the soak.");
  return samples;
}
