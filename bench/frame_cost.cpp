// What a frame costs the machine under Wine (run it with tools/bench-frame-cost, which gives it a
// 1920 x 1080 Xvfb and the process ids of the Wine server and the X server):
//
// 1. The saver's full-screen window at the default pacing (speed 4), copying only what changed
//    against whole frames, alternating in this one run: processor time per second of this process
//    (the saver's host), of the Wine server and of the X server, and frames per second; for Default,
//    Preset9 and the heavy figure.
// 2. Speed 5 (no pause), Default: frames per second of the host, changes only and whole, next to
//    the bare loop that clears a screen-sized DIB and shows it whole.
// 3. Where more and smaller copies stop paying: the bare loop drawing the figure with dirty areas,
//    its changed area shown in at most N BitBlts, processor time per frame of all three processes.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bare_saver_window.h"
#include "bench/bench_options.h"
#include "bench/bench_settings_key.h"
#include "bench/recorded_errors.h"
#include "bench/serve_messages.h"
#include "bench/watched_processes.h"
#include "core/presets.h"
#include "hosting/full_screen_form.h"
#include "support/heavy_settings.h"
#include "wave/saver_thread.h"
#include "wave/wave_figure.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Options {
  int rounds = 1;
  int part = 0;  // 0: all
  milliseconds measured{20000};
  milliseconds warmUp{1000};
  std::vector<WatchedProcess> watched;
};

// Linux process ids stay at or below 2^22 (the largest pid_max).
constexpr int kLargestProcessId = 1 << 22;

// A Linux process to watch, given as NAME=PID.
WatchedProcess WatchedProcessNamed(const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos) throw std::invalid_argument("'" + text + "' is not NAME=PID");
  const auto pid = static_cast<int>(WholeNumberIn(text.substr(equals + 1), 1, kLargestProcessId));
  return {text.substr(0, equals), pid};
}

// Returns false when only the usage was asked for.
bool ParseOptions(int argc, char** argv, Options& options) {
  ProgramOptions parser("--");
  parser.AddValue("seconds", "S", "measured seconds of each case (default 20)", [&options](const std::string& text) {
    options.measured = milliseconds{1000 * WholeNumberIn(text, 1, kLargestWholeNumber)};
  });
  parser.AddWholeNumber("rounds", options.rounds, 1, kLargestWholeNumber,
                        "rounds of the alternating cases (default 1)");
  parser.AddWholeNumber("part", options.part, 0, 3, "only part 1, 2 or 3 (default 0: all)");
  parser.AddValue("watch", "NAME=PID",
                  "a Linux process whose processor time is read from /proc (the Wine server, the X server);\n"
                  "give it once for each",
                  [&options](const std::string& text) { options.watched.push_back(WatchedProcessNamed(text)); });
  return ReadBenchOptions(argc, argv, parser, "frame_cost [OPTION VALUE]...");
}

// What one case cost: processor seconds per second of each process (this one first), frames per
// second, and the load average at its end.
struct Cost {
  std::vector<double> perSecond;
  double fps = 0;
  double load = 0;
  double Total() const {
    double total = 0;
    for (const double share : perSecond) total += share;
    return total;
  }
};

// Measures `frames()` and the processes over `measured`, while `serve` runs the case.
template <class Serve, class Frames>
Cost Measure(const Options& options, Serve serve, Frames frames) {
  const std::vector<double> before = ProcessorSeconds(options.watched);
  const int framesBefore = frames();
  const auto start = Clock::now();
  serve(options.measured);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::vector<double> after = ProcessorSeconds(options.watched);
  Cost cost;
  for (std::size_t i = 0; i < after.size(); ++i) cost.perSecond.push_back((after[i] - before[i]) / seconds);
  cost.fps = (frames() - framesBefore) / seconds;
  cost.load = LoadAverage();
  return cost;
}

Cost FullScreenHost(const Options& options, const TSaverSettings& settings, bool changesOnly) {
  const RecordedErrors errors;
  BenchSettingsKey key(settings);
  bool closed = false;
  Cost cost;
  {
    TfrmFullScreen form([&](AnimationStage& stage, const RandomSource& random) {
      stage.ShowChangesOnly(changesOnly);
      return stage.Start<TSaverThread>(key.Store(), random);
    });
    form.Create();
    form.SetClosedHook([&] { closed = true; });
    form.Show();
    ServeMessagesFor(options.warmUp);
    cost = Measure(options, ServeMessagesFor, [&] { return form.Stage()->FinishedFrames(); });
  }
  errors.Rethrow();
  if (closed) throw std::runtime_error("The full-screen window closed while it was measured.");
  return cost;
}

// Frames on the bare window, served like a message loop, until `measured` has passed.
template <class Frame>
Cost BareLoop(const Options& options, Frame frame) {
  int frames = 0;
  const auto serve = [&](milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    while (Clock::now() < deadline) {
      frame();
      ++frames;
      MSG message{};
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
  };
  serve(options.warmUp);
  return Measure(options, serve, [&] { return frames; });
}

Cost ClearAndPresent(const Options& options) {
  BareSaverWindow window;
  return BareLoop(options, [&] {
    window.Clear();
    if (!window.Present()) throw std::runtime_error("BitBlt to the window failed.");
  });
}

Cost ChangesInCopies(const Options& options, const TSaverSettings& settings, std::size_t most) {
  BareSaverWindow window;
  MemoryCanvas& canvas = window.Canvas();
  canvas.TrackDirtyAreas(true);
  WaveFigure figure(settings);
  figure.Start(RandomSource{});
  return BareLoop(options, [&] {
    figure.DrawStep(canvas, window.Width(), window.Height());
    if (!window.Present(canvas.TakeChangedArea(most))) throw std::runtime_error("BitBlt to the window failed.");
  });
}

std::string Header(const Options& options, const char* first) {
  std::string header = std::string("| ") + first + " | fps | saver % |";
  std::string rule = "|---|---:|---:|";
  for (const WatchedProcess& process : options.watched) {
    header += " " + process.name + " % |";
    rule += "---:|";
  }
  return header + " all % | all ms / frame | load |\n" + rule + "---:|---:|---:|";
}

void PrintRow(const std::string& name, const Cost& cost) {
  std::printf("| %s | %.1f |", name.c_str(), cost.fps);
  for (const double share : cost.perSecond) std::printf(" %.1f |", 100 * share);
  std::printf(" %.1f | %.2f | %.2f |\n", 100 * cost.Total(), 1000 * cost.Total() / cost.fps, cost.load);
  std::fflush(stdout);
}

TSaverSettings AtSpeed(TSaverSettings settings, std::int32_t speed) {
  settings.Speed = speed;
  return settings;
}

TSaverSettings Preset(const char* name) { return WithPreset(TSaverSettings{}, *PresetNamed(name)); }

struct Figure {
  const char* name;
  TSaverSettings settings;
};

// Changes only and whole frames, alternating (the order turns from round to round), for each figure.
void PaceCases(const Options& options, const std::vector<Figure>& figures, std::int32_t speed) {
  std::printf("\n%s\n", Header(options, "Case").c_str());
  for (int round = 0; round < options.rounds; ++round) {
    for (const Figure& figure : figures) {
      Cost costs[2];
      for (int step = 0; step < 2; ++step) {
        const bool changesOnly = (round + step) % 2 == 0;
        std::fprintf(stderr, "%s speed %d %s, round %d\n", figure.name, speed, changesOnly ? "changes" : "whole",
                     round + 1);
        costs[changesOnly ? 0 : 1] = FullScreenHost(options, AtSpeed(figure.settings, speed), changesOnly);
      }
      const std::string name = std::string(figure.name) + ", speed " + std::to_string(speed);
      PrintRow(name + ", changes only", costs[0]);
      PrintRow(name + ", whole frames", costs[1]);
      std::string blankCells;
      for (std::size_t i = 0; i < costs[0].perSecond.size(); ++i) blankCells += " |";
      std::printf("| %s: changes / whole | %.2f |%s %.3f | %.3f | |\n", name.c_str(), costs[0].fps / costs[1].fps,
                  blankCells.c_str(), costs[0].Total() / costs[1].Total(),
                  (costs[0].Total() / costs[0].fps) / (costs[1].Total() / costs[1].fps));
    }
  }
}

int Run(const Options& options) {
  std::printf("Screen %d x %d; %.0f s per case after %.0f s warm-up; %% = processor time per second.\n",
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
              std::chrono::duration<double>(options.measured).count(),
              std::chrono::duration<double>(options.warmUp).count());
  const std::vector<Figure> figures{
      {"Default", Preset("Default")}, {"Preset9", Preset("Preset9")}, {"Heavy", HeavySettings()}};
  const auto runs = [&](int part) { return options.part == 0 || options.part == part; };
  if (runs(1)) {
    std::puts("\n1. The full-screen host at the default pacing");
    PaceCases(options, figures, 4);
  }
  if (runs(2)) {
    std::puts("\n2. Speed 5 (no pause): the host against the bare clear-and-present loop");
    PaceCases(options, {figures[0]}, 5);
    std::fprintf(stderr, "clear and present\n");
    const Cost bare = ClearAndPresent(options);
    std::printf("\n%s\n", Header(options, "Case").c_str());
    PrintRow("Clear and present whole (bare loop)", bare);
  }
  if (!runs(3)) return 0;
  std::puts("\n3. Speed 5, the bare loop drawing the figure: its changed area in at most N copies\n");
  std::printf("%s\n", Header(options, "Figure, N").c_str());
  for (const Figure& figure : figures) {
    for (const std::size_t most : {std::size_t{1}, std::size_t{8}, std::size_t{256}, std::size_t{100000}}) {
      std::fprintf(stderr, "%s in at most %zu copies\n", figure.name, most);
      const Cost cost = ChangesInCopies(options, figure.settings, most);
      PrintRow(std::string(figure.name) + ", " + std::to_string(most), cost);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkMain("frame_cost", argc, argv, ParseOptions, Run); }
