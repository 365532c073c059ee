// What a frame costs on a full-HD memory canvas, next to the clear every frame begins with.
//
// Each case reports, beside its time per frame (all in this thread's processor time):
//   x_clear       the frame's time as a multiple of the bare clear, measured right after on the
//                 same canvas;
//   ns_per_point  the frame's time less the clear, per point drawn (both chains);
//   line_px/s     pixels painted by lines per second of drawing time (the clear left out);
//   clear_GB/s    what the clear writes per second, the machine's streaming write rate;
//   line_GB/s     (lines alone) the bytes lines write per second, to compare with the clear's.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/presets.h"
#include "core/program_random.h"
#include "wave/memory_canvas.h"
#include "wave/wave_figure.h"

namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr double kPictureBytes = double{kWidth} * kHeight * sizeof(std::uint32_t);

// This thread's processor time in nanoseconds: other busy processes on the machine stretch wall
// time but not this, which keeps the ratios steady.
double ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

void Clear(MemoryCanvas& canvas) {
  canvas.SetBrushColor(clBlack);
  canvas.SetPenColor(clBlack);
  canvas.Rectangle(0, 0, kWidth, kHeight);
}

// The median of many clears of `canvas`, in nanoseconds.
double ClearNanoseconds(MemoryCanvas& canvas) {
  std::vector<double> times;
  for (int i = 0; i < 51; ++i) {
    const double start = ThreadNanoseconds();
    Clear(canvas);
    benchmark::ClobberMemory();
    times.push_back(ThreadNanoseconds() - start);
  }
  std::nth_element(times.begin(), times.begin() + 25, times.end());
  return times[25];
}

// Counts the pixels lines paint (all points lie inside the area, so nothing is clipped).
class PixelCounter final : public TCanvas {
 public:
  double linePixels = 0;
  void SetBrushColor(TColor) override {}
  void SetPenColor(TColor) override {}
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void SetPixel(std::int32_t, std::int32_t, TColor) override {}
  void MoveTo(std::int32_t x, std::int32_t y) override { pen_ = {x, y}; }
  void LineTo(std::int32_t x, std::int32_t y) override {
    linePixels += std::max(std::abs(x - pen_.x), std::abs(y - pen_.y));
    pen_ = {x, y};
  }
  void lock() override {}
  void unlock() override {}

 private:
  TPoint pen_;
};

WaveFigure StartedFigure(const TSaverSettings& settings) {
  WaveFigure figure(settings);
  figure.Start(RandomSource{&ProgramRandom(), [] { return 20240501u; }});
  return figure;
}

double LinePixelsPerFrame(WaveFigure figure) {
  constexpr int kFrames = 200;
  PixelCounter counter;
  for (int i = 0; i < kFrames; ++i) figure.DrawStep(counter, kWidth, kHeight);
  return counter.linePixels / kFrames;
}

void BM_Clear(benchmark::State& state) {
  MemoryCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    Clear(canvas);
    benchmark::ClobberMemory();
  }
  const double clearNs = ClearNanoseconds(canvas);
  state.counters["x_clear"] = 1.0;
  state.counters["clear_GB/s"] = kPictureBytes / clearNs;
}

void BM_DrawStep(benchmark::State& state, const TSaverSettings& settings) {
  MemoryCanvas canvas(kWidth, kHeight);
  WaveFigure figure = StartedFigure(settings);
  const double linePixels = LinePixelsPerFrame(figure);
  const double start = ThreadNanoseconds();
  for (auto _ : state) {
    figure.DrawStep(canvas, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  const double frameNs = (ThreadNanoseconds() - start) / static_cast<double>(state.iterations());
  const double clearNs = ClearNanoseconds(canvas);
  const double drawingNs = std::max(frameNs - clearNs, 1.0);
  state.counters["x_clear"] = frameNs / clearNs;
  state.counters["ns_per_point"] = drawingNs / (2.0 * std::max(settings.NumPoints, 1));
  state.counters["line_px/frame"] = linePixels;
  state.counters["line_px/s"] = linePixels / drawingNs * 1e9;
  state.counters["clear_GB/s"] = kPictureBytes / clearNs;
}

// The line drawing alone: random segments across the picture, as the heavy case draws them.
void BM_LinesAlone(benchmark::State& state) {
  MemoryCanvas canvas(kWidth, kHeight);
  std::vector<TPoint> points;
  std::uint32_t seed = 12345;
  for (int i = 0; i < 2001; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const auto x = static_cast<std::int32_t>((seed >> 8) % kWidth);
    seed = seed * 1664525u + 1013904223u;
    const auto y = static_cast<std::int32_t>((seed >> 8) % kHeight);
    points.push_back({x, y});
  }
  PixelCounter counter;
  counter.MoveTo(points[0].x, points[0].y);
  for (const TPoint p : points) counter.LineTo(p.x, p.y);
  canvas.SetPenColor(RGBColor(0xFF, 0xEE, 0xDD));
  const double start = ThreadNanoseconds();
  for (auto _ : state) {
    canvas.MoveTo(points[0].x, points[0].y);
    for (const TPoint p : points) canvas.LineTo(p.x, p.y);
    benchmark::ClobberMemory();
  }
  const double drawingNs = (ThreadNanoseconds() - start) / static_cast<double>(state.iterations());
  state.counters["line_px/s"] = counter.linePixels / drawingNs * 1e9;
  state.counters["line_GB/s"] = counter.linePixels * sizeof(std::uint32_t) / drawingNs;
  state.counters["clear_GB/s"] = kPictureBytes / ClearNanoseconds(canvas);
}

TSaverSettings Preset(const char* name) { return WithPreset(TSaverSettings{}, *PresetNamed(name)); }

TSaverSettings Heavy() {
  TSaverSettings settings;
  settings.NumPoints = 3000;
  settings.Drawing = "Lines";
  settings.MaxDistX = settings.MaxDistY = 1;
  settings.MaxFrq1 = settings.MaxFrq2 = 1000;
  settings.SpeedX1 = settings.SpeedX2 = settings.SpeedY1 = settings.SpeedY2 = 1000;
  return settings;
}

BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Default, Preset("Default"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Preset3, Preset("Preset3"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Preset9, Preset("Preset9"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Heavy, Heavy())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinesAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
