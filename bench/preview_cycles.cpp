/*
 * Runs the preview over and over in one process, each time on a new parent window that a timer
 * destroys, which is what ends that run. Resource samples taken between cycles let a caller see
 * what repeated starts and stops leave behind.
 */
#include "bench/preview_cycles.h"

#include <windows.h>

#include <stdexcept>

#include "bench/bench_settings_key.h"
#include "bench/recorded_errors.h"
#include "hosting/preview_host.h"
#include "platform/timer.h"

namespace {

constexpr UINT kFramesShownMilliseconds = 30;

// A box like the display settings' preview box, destroyed with the object.
class PreviewBox {
 public:
  PreviewBox() {
    window_ = CreateWindowExA(0, "STATIC", "Preview box", WS_POPUP | WS_VISIBLE, 40, 40, 152, 112, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (window_ == nullptr) throw std::runtime_error("Cannot create a preview box.");
  }
  ~PreviewBox() { Close(); }
  PreviewBox(const PreviewBox&) = delete;
  PreviewBox& operator=(const PreviewBox&) = delete;

  HWND Handle() const { return window_; }
  void Close() {
    // The timer usually destroys the window before the destructor calls this again, and the handle
    // is not reset, so IsWindow tells whether it still exists.
    if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  }

 private:
  HWND window_ = nullptr;
};

}  // namespace

std::vector<ProcessResources> RunPreviewCycles(const TSaverSettings& settings, int cycles, int sampleEvery) {
  const RecordedErrors errors;
  BenchSettingsKey key(settings);
  std::vector<ProcessResources> samples{SampleProcessResources()};
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    // Declared before the timer so that it outlives it, as the callback holds a reference to the
    // box.
    PreviewBox box;
    // The box goes away while the preview's own loop runs; the preview then ends.
    const Timer closeBox(kFramesShownMilliseconds, [&box] { box.Close(); });
    RunPreview(box.Handle(), key.Store());
    // With 10 cycles and a sample every 4, samples follow cycles 4 and 8, three with the first;
    // sampleEvery must not be 0.
    if (cycle % sampleEvery == 0) samples.push_back(SampleProcessResources());
  }
  errors.Rethrow();
  return samples;
}
