// What a frame costs on a full-HD memory canvas, next to the clear every frame begins with, and
// what clearing only what was painted saves.
//
// Each case reports, beside its time per frame (all in this thread's processor time):
//   x_clear       the frame's time as a multiple of the bare clear, measured right after on the
//                 same canvas;
//   ns_per_point  the frame's time less the clear, per point drawn (both chains);
//   line_px/s     pixels painted by lines per second of drawing time (the clear left out);
//   clear_GB/s    what the clear writes per second, the machine's streaming write rate;
//   line_GB/s     (lines alone) the bytes lines write per second, to compare with the clear's.
//   x_whole       (dirty frames) the frame's time as a multiple of the same frame with a whole clear,
//                 measured right after on a canvas of the same figure;
//   marked_%      (dirty frames, tiles) the share of the picture in the tiles a frame marks;
//   copies        (tiles) rectangles a frame's painted tiles make, at most 256, as the host copies them;
//   copied_%      (tiles) the share of the picture in those rectangles (tiles of one frame only: the
//                 host copies the previous frame's as well);
//   bounds_%      (tiles) the share in the one rectangle that bounds them all: what Wine sends the X
//                 server when a window's copies are flushed together.
//   us_per_step   (shown steps) processor time per step, the changed area taken every few steps;
//   rects         (shown steps) rectangles in each changed area taken;
//   copied_%      (shown steps, tiles) the share of the picture in them;

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/presets.h"
#include "core/program_random.h"
#include "support/heavy_settings.h"
#include "wave/dirty_tiles.h"
#include "wave/line_raster.h"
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

// The median of many whole clears of `canvas` (dirty areas no longer tracked), in nanoseconds.
double ClearNanoseconds(MemoryCanvas& canvas) {
  canvas.TrackDirtyAreas(false);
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
  canvas.TrackDirtyAreas(false);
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
  canvas.TrackDirtyAreas(false);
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

// The median time of `frames` frames of `figure` on `canvas`, in nanoseconds.
double FrameNanoseconds(WaveFigure& figure, MemoryCanvas& canvas, int frames) {
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const double start = ThreadNanoseconds();
    figure.DrawStep(canvas, kWidth, kHeight);
    benchmark::ClobberMemory();
    times.push_back(ThreadNanoseconds() - start);
  }
  std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
  return times[static_cast<std::size_t>(frames / 2)];
}

// A frame whose clear blackens only what the frame before painted, next to the same figure's
// frames with whole clears.
void BM_DirtyFrame(benchmark::State& state, const TSaverSettings& settings) {
  MemoryCanvas canvas(kWidth, kHeight);
  WaveFigure figure = StartedFigure(settings);
  double marked = 0;
  const double start = ThreadNanoseconds();
  for (auto _ : state) {
    figure.DrawStep(canvas, kWidth, kHeight);
    benchmark::ClobberMemory();
    state.PauseTiming();
    marked += static_cast<double>(canvas.PaintedArea().MarkedPixels());
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double dirtyNs = (ThreadNanoseconds() - start) / iterations;
  const double dirtyMedianNs = FrameNanoseconds(figure, canvas, 51);
  MemoryCanvas whole(kWidth, kHeight);
  whole.TrackDirtyAreas(false);
  const double wholeNs = FrameNanoseconds(figure, whole, 51);
  state.counters["x_whole"] = dirtyMedianNs / wholeNs;
  state.counters["marked_%"] = 100.0 * marked / iterations / (double{kWidth} * kHeight);
  state.counters["whole_us"] = wholeNs / 1000;
  state.counters["dirty_mean_us"] = dirtyNs / 1000;
}

double AreaOf(const std::vector<TRect>& rects) {
  double area = 0;
  for (const TRect& r : rects) area += static_cast<double>(r.Right - r.Left) * (r.Bottom - r.Top);
  return area;
}

// Frames as a host that draws every step shows them: `range(0)` steps, then the changed area taken
// in at most 256 rectangles, as at speed 5 (one step a copy) and at speed 4 on a 60 Hz display (about
// 3.3 steps a copy). Time per step, the taking included.
void BM_ShownSteps(benchmark::State& state, const TSaverSettings& settings) {
  MemoryCanvas canvas(kWidth, kHeight);
  WaveFigure figure = StartedFigure(settings);
  const auto stepsPerCopy = static_cast<int>(state.range(0));
  double rects = 0;
  double copied = 0;
  double start = ThreadNanoseconds();
  for (auto _ : state) {
    for (int step = 0; step < stepsPerCopy; ++step) figure.DrawStep(canvas, kWidth, kHeight);
    const std::vector<TRect> changed = canvas.TakeChangedArea(256);
    benchmark::DoNotOptimize(changed.data());
    state.PauseTiming();
    const double paused = ThreadNanoseconds();
    rects += static_cast<double>(changed.size());
    copied += AreaOf(changed);
    start += ThreadNanoseconds() - paused;
    state.ResumeTiming();
  }
  const double copies = static_cast<double>(state.iterations());
  state.counters["us_per_step"] = (ThreadNanoseconds() - start) / (copies * stepsPerCopy) / 1000;
  state.counters["rects"] = rects / copies;
  state.counters["copied_%"] = 100.0 * copied / copies / (double{kWidth} * kHeight);
}

// Marks what a frame paints in tiles of a size, without painting: what the marking costs, how much
// of the picture the tiles hold, and how many copies the host would make of the changed area.
class TileMarker final : public TCanvas {
 public:
  explicit TileMarker(std::int32_t tileSize) : painted(kWidth, kHeight, tileSize) {}
  DirtyTiles painted;
  void SetBrushColor(TColor) override {}
  void SetPenColor(TColor) override {}
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { painted.Reset(); }
  void SetPixel(std::int32_t x, std::int32_t y, TColor) override { painted.MarkPixel(x, y); }
  void MoveTo(std::int32_t x, std::int32_t y) override { pen_ = {x, y}; }
  void LineTo(std::int32_t x, std::int32_t y) override {
    MarkLine(painted, pen_, {x, y});
    pen_ = {x, y};
  }
  void lock() override {}
  void unlock() override {}

 private:
  TPoint pen_;
};

void BM_TileSize(benchmark::State& state, const TSaverSettings& settings) {
  TileMarker marker(static_cast<std::int32_t>(state.range(0)));
  WaveFigure figure = StartedFigure(settings);
  double marked = 0;
  double copies = 0;
  double copied = 0;
  double bounds = 0;
  for (auto _ : state) {
    figure.DrawStep(marker, kWidth, kHeight);
    const std::vector<TRect> rects = marker.painted.Rectangles(256);
    state.PauseTiming();
    copies += static_cast<double>(rects.size());
    copied += AreaOf(rects);
    bounds += AreaOf(marker.painted.Rectangles(1));
    marked += static_cast<double>(marker.painted.MarkedPixels());
    state.ResumeTiming();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["marked_%"] = 100.0 * marked / iterations / (double{kWidth} * kHeight);
  state.counters["copies"] = copies / iterations;
  state.counters["copied_%"] = 100.0 * copied / iterations / (double{kWidth} * kHeight);
  state.counters["bounds_%"] = 100.0 * bounds / iterations / (double{kWidth} * kHeight);
}

TSaverSettings Preset(const char* name) { return WithPreset(TSaverSettings{}, *PresetNamed(name)); }


BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Default, Preset("Default"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Preset3, Preset("Preset3"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Preset9, Preset("Preset9"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawStep, Heavy, HeavySettings())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinesAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DirtyFrame, Default, Preset("Default"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DirtyFrame, Preset9, Preset("Preset9"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DirtyFrame, Heavy, HeavySettings())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownSteps, Default, Preset("Default"))->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShownSteps, Preset9, Preset("Preset9"))->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TileSize, Default, Preset("Default"))->RangeMultiplier(2)->Range(8, 64);
BENCHMARK_CAPTURE(BM_TileSize, Preset9, Preset("Preset9"))->RangeMultiplier(2)->Range(8, 64);
BENCHMARK_CAPTURE(BM_TileSize, Heavy, HeavySettings())->RangeMultiplier(2)->Range(8, 64);

}  // namespace

BENCHMARK_MAIN();
