// The Windows hosts measured in this process under the real message loop, real windows and real GDI
// (run it under Wine with tools/bench-hosts):
//
// 1. Frames per second of the saver's full-screen window at speed 5 (no pause), for two presets,
//    next to a loop on the main thread that only clears a DIB of the same size and shows it with the
//    same BitBlt in the same kind of window (how much of the bare present rate the host keeps), and
//    next to that loop drawing the same wave with the engine's DrawStep (what the worker and its
//    round trips cost on top of the drawing).
// 2. The worker's round trip to the main thread through WindowGate's Synchronize, next to a bare
//    post of a message and a wait on an event.
// 3. A soak: the full-screen window for a while, with the process's GUI objects, handles and
//    private bytes sampled along the way.
//
// The cases of 1 and of 2 run interleaved, in an order that turns from round to round, and report
// medians, so a machine that slows down during the run affects every side alike.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/bench_settings_key.h"
#include "bench/gate_round_trip.h"
#include "bench/host_frame_rate.h"
#include "bench/host_soak.h"
#include "bench/median.h"
#include "bench/resource_growth.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr double kFrameRateTarget = 0.8;   // the host keeps at least this share of the bare rate
constexpr double kRoundTripTarget = 2.0;   // Synchronize costs at most this multiple of the bare trip
constexpr const char* kPresets[] = {"Default", "Preset9"};
constexpr int kPresetCount = 2;

struct Options {
  int repetitions = 5;
  int warmUpMilliseconds = 500;
  int measuredSeconds = 2;
  int roundTrips = 5000;
  int soakSeconds = 120;
  int soakInterval = 10;

  milliseconds WarmUp() const { return milliseconds{warmUpMilliseconds}; }
  milliseconds Measured() const { return seconds{measuredSeconds}; }
};

// Returns false when only the usage was asked for.
bool ParseOptions(int argc, char** argv, Options& options) {
  const struct {
    const char* name;
    int* value;
    int minimum;
    const char* help;
  } numbers[] = {
      {"repetitions", &options.repetitions, 1, "rounds of each interleaved case (default 5)"},
      {"seconds", &options.measuredSeconds, 1, "measured seconds per frame-rate repetition (default 2)"},
      {"warm-up-ms", &options.warmUpMilliseconds, 0, "unmeasured start of each frame-rate repetition (default 500)"},
      {"round-trips", &options.roundTrips, 1, "timed round trips per repetition (default 5000)"},
      {"soak-seconds", &options.soakSeconds, 0, "length of the soak, 0 for none (default 120)"},
      {"soak-interval", &options.soakInterval, 1, "seconds between soak samples (default 10)"},
  };
  ProgramOptions parser("--");
  for (const auto& number : numbers) {
    parser.AddWholeNumber(number.name, *number.value, number.minimum, kLargestWholeNumber, number.help);
  }
  return ReadBenchOptions(argc, argv, parser, "host_benchmark [OPTION VALUE]...");
}

const char* Verdict(bool met) { return met ? "PASS" : "MISS"; }

struct Spread {
  double median;
  double minimum;
  double maximum;
};

Spread SpreadOf(std::vector<double> values) {
  const double minimum = *std::min_element(values.begin(), values.end());
  const double maximum = *std::max_element(values.begin(), values.end());
  return {Median(values), minimum, maximum};
}

// --- 1. Frame rates ------------------------------------------------------------------------------

struct PresetFrameRates {
  Spread host;            // the saver's full-screen window
  std::vector<Spread> perMonitor;  // the host's windows, the primary's first, all running together
  Spread drawAndPresent;  // the same frames drawn and shown by the main thread alone
  double drawStepMicroseconds = 0;
};

struct FrameRateResults {
  Spread clearAndPresent;
  double clearMicroseconds = 0;
  double presentMicroseconds = 0;
  PresetFrameRates presets[kPresetCount];
};

FrameRateResults MeasureFrameRates(const Options& options) {
  struct Samples {
    std::vector<double> fps;
    std::vector<double> draw;
    std::vector<double> present;
    void Add(const BareFrameRate& rate) {
      fps.push_back(rate.rate.PerSecond());
      draw.push_back(rate.drawMicroseconds);
      present.push_back(rate.presentMicroseconds);
    }
  };
  Samples clearAndPresent;
  Samples drawAndPresent[kPresetCount];
  std::vector<double> host[kPresetCount];
  std::vector<std::vector<double>> perMonitor[kPresetCount];  // [preset][monitor][repetition]
  TSaverSettings settings[kPresetCount];
  for (int p = 0; p < kPresetCount; ++p) settings[p] = FastPresetSettings(kPresets[p]);

  // Each round runs every case once; the order turns from round to round, so no case always runs
  // first or right after a particular other. Case 0 is the clear-and-present loop; then, per preset,
  // the host and the main thread alone.
  constexpr int kCases = 1 + 2 * kPresetCount;
  for (int round = 0; round < options.repetitions; ++round) {
    std::fprintf(stderr, "frame rates: round %d of %d\n", round + 1, options.repetitions);
    for (int step = 0; step < kCases; ++step) {
      const int index = (round + step) % kCases;
      const int p = (index - 1) / 2;
      if (index == 0) {
        clearAndPresent.Add(ClearAndPresentFrameRate(options.WarmUp(), options.Measured()));
      } else if (index % 2 == 1) {
        const auto rates = FullScreenHostFrameRates(settings[p], options.WarmUp(), options.Measured());
        host[p].push_back(rates.front().PerSecond());
        perMonitor[p].resize(rates.size());
        for (std::size_t m = 0; m < rates.size(); ++m) perMonitor[p][m].push_back(rates[m].PerSecond());
      } else {
        drawAndPresent[p].Add(DrawAndPresentFrameRate(settings[p], options.WarmUp(), options.Measured()));
      }
    }
  }
  FrameRateResults results;
  results.clearAndPresent = SpreadOf(clearAndPresent.fps);
  results.clearMicroseconds = Median(clearAndPresent.draw);
  std::vector<double> presents = clearAndPresent.present;
  for (int p = 0; p < kPresetCount; ++p) {
    results.presets[p].host = SpreadOf(host[p]);
    for (const auto& monitor : perMonitor[p]) results.presets[p].perMonitor.push_back(SpreadOf(monitor));
    results.presets[p].drawAndPresent = SpreadOf(drawAndPresent[p].fps);
    results.presets[p].drawStepMicroseconds = Median(drawAndPresent[p].draw);
    presents.insert(presents.end(), drawAndPresent[p].present.begin(), drawAndPresent[p].present.end());
  }
  results.presentMicroseconds = Median(presents);
  return results;
}

// --- 2. Round trips ------------------------------------------------------------------------------

struct RoundTripResults {
  Spread synchronize;
  Spread postAndWait;
  double Ratio() const { return synchronize.median / postAndWait.median; }
};

RoundTripResults MeasureRoundTrips(const Options& options) {
  std::vector<double> synchronize;
  std::vector<double> postAndWait;
  for (int round = 0; round < options.repetitions; ++round) {
    std::fprintf(stderr, "round trips: round %d of %d\n", round + 1, options.repetitions);
    // A, B in even rounds and B, A in odd ones.
    if (round % 2 == 0) synchronize.push_back(SynchronizeRoundTripNanoseconds(options.roundTrips));
    postAndWait.push_back(PostAndWaitRoundTripNanoseconds(options.roundTrips));
    if (round % 2 != 0) synchronize.push_back(SynchronizeRoundTripNanoseconds(options.roundTrips));
  }
  return {SpreadOf(synchronize), SpreadOf(postAndWait)};
}

// --- 3. Soak -------------------------------------------------------------------------------------

void PrintSoakTable(const std::vector<SoakSample>& samples) {
  std::puts("| t (s) | frames | fps since last | GDI objects | USER objects | handles | private KiB | working set KiB |");
  std::puts("|---:|---:|---:|---:|---:|---:|---:|---:|");
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const SoakSample& s = samples[i];
    double fps = 0;
    if (i > 0 && s.seconds > samples[i - 1].seconds) {
      fps = (s.frames - samples[i - 1].frames) / (s.seconds - samples[i - 1].seconds);
    }
    std::printf("| %.1f | %d | %s | %u | %u | %u | %llu | %llu |\n", s.seconds, s.frames,
                i == 0 ? "" : std::to_string(static_cast<long long>(fps + 0.5)).c_str(), s.resources.gdiObjects,
                s.resources.userObjects, s.resources.handles,
                static_cast<unsigned long long>(s.resources.privateBytes / 1024),
                static_cast<unsigned long long>(s.resources.workingSet / 1024));
  }
}

// Judges each counter from the first sample after the start (the process has settled by then) to
// the last; returns whether nothing grew beyond noise.
bool JudgeSoak(const std::vector<SoakSample>& samples) {
  const SoakSample& first = samples.size() > 2 ? samples[1] : samples.front();
  const SoakSample& last = samples.back();
  const int frames = last.frames - first.frames;
  const ResourceGrowth growth = GrowthBetween(first.resources, last.resources);
  const ResourceGrowth sinceStart = GrowthBetween(samples.front().resources, last.resources);
  const auto counters = growth.Counters(first.resources);
  const auto fromStart = sinceStart.Counters(first.resources);
  std::printf("Growth from t = %.1f s to t = %.1f s (%d frames):\n", first.seconds, last.seconds, frames);
  for (std::size_t i = 0; i < counters.size(); ++i) {
    const CounterGrowth& counter = counters[i];
    const bool grew = counter.Grew();
    std::string perFrame;
    if (frames > 0 && grew) {
      perFrame = " = " + std::to_string(static_cast<double>(counter.growth) / frames) + " per frame";
    }
    std::printf("  %-13s %+lld (from the start: %+lld)%s%s\n", counter.name, counter.growth, fromStart[i].growth,
                perFrame.c_str(), grew ? "  GREW beyond noise" : "");
  }
  const bool steady = !growth.BeyondNoise(first.resources);
  bool guiCounted = false;
  bool handlesProbed = false;
  bool privateFromPagefile = false;
  for (const SoakSample& s : samples) {
    guiCounted = guiCounted || s.resources.gdiObjects != 0 || s.resources.userObjects != 0;
    handlesProbed = handlesProbed || s.resources.handlesProbed;
    privateFromPagefile = privateFromPagefile || s.resources.privateFromPagefile;
  }
  if (!guiCounted) {
    std::puts(
        "  GetGuiResources answered 0 for GDI and USER objects in every sample: this Wine does not count them,\n"
        "  so those two columns say nothing; the verdict rests on handles and private bytes.");
  }
  if (handlesProbed) {
    std::puts(
        "  GetProcessHandleCount answered 0 (a stub in this Wine): handles were counted by asking\n"
        "  GetHandleInformation about each handle value from 4 up until 512 in a row were no handle.");
  }
  if (privateFromPagefile) {
    std::puts(
        "  PrivateUsage was 0 (not filled in by this Wine): private bytes are PagefileUsage, which Windows fills\n"
        "  with the same commit charge and Wine with the process's resident anonymous memory plus swap.");
  }
  std::printf("Soak: %s\n", steady ? "nothing grew beyond noise" : "GROWTH beyond noise (see above)");
  return steady;
}

// --- Report --------------------------------------------------------------------------------------

int Run(const Options& options) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const FrameRateResults frames = MeasureFrameRates(options);
  const RoundTripResults trips = MeasureRoundTrips(options);

  std::printf("Screen %d x %d, 32 bpp DIB; %d interleaved repetitions; speed 5 (no pause between frames).\n\n", width,
              height, options.repetitions);
  std::printf("1. Frames per second over %.1f s each after %.1f s warm-up (median, min-max)\n\n",
              std::chrono::duration<double>(options.Measured()).count(),
              std::chrono::duration<double>(options.WarmUp()).count());
  std::puts("| Case | fps | min-max | x clear-and-present | x main thread alone |");
  std::puts("|---|---:|---:|---:|---:|");
  std::printf("| Clear and present (main thread alone, no worker) | %.0f | %.0f-%.0f | 1 | |\n",
              frames.clearAndPresent.median, frames.clearAndPresent.minimum, frames.clearAndPresent.maximum);
  double ratios[kPresetCount];
  for (int p = 0; p < kPresetCount; ++p) {
    const PresetFrameRates& preset = frames.presets[p];
    ratios[p] = preset.host.median / frames.clearAndPresent.median;
    std::printf("| %s, DrawStep and present on the main thread alone | %.0f | %.0f-%.0f | %.2f | 1 |\n", kPresets[p],
                preset.drawAndPresent.median, preset.drawAndPresent.minimum, preset.drawAndPresent.maximum,
                preset.drawAndPresent.median / frames.clearAndPresent.median);
    std::printf("| %s, full-screen host (worker, Synchronize) | %.0f | %.0f-%.0f | %.2f | %.2f |\n", kPresets[p],
                preset.host.median, preset.host.minimum, preset.host.maximum, ratios[p],
                preset.host.median / preset.drawAndPresent.median);
  }
  std::printf("\nThe full-screen host per monitor (monitors: %d; each its own window and engine run, all at once)\n\n",
              GetSystemMetrics(SM_CMONITORS));
  std::puts("| Preset | monitor | fps | min-max |");
  std::puts("|---|---|---:|---:|");
  for (int p = 0; p < kPresetCount; ++p) {
    const auto& monitors = frames.presets[p].perMonitor;
    for (std::size_t m = 0; m < monitors.size(); ++m) {
      std::printf("| %s | %s | %.0f | %.0f-%.0f |\n", kPresets[p], m == 0 ? "primary" : ("other " + std::to_string(m)).c_str(),
                  monitors[m].median, monitors[m].minimum, monitors[m].maximum);
    }
  }
  std::puts(
      "\nWhere a frame's time goes (microseconds, medians; period = 1 / fps). draw: the clear, or DrawStep\n"
      "with its clear; draw and BitBlt + flush are timed in the main-thread loops, and the host rows reuse\n"
      "them; serve: the rest of the period (serving the queue, where Wine also pushes the window to X; for\n"
      "the host also whatever of the worker's round trip the BitBlt does not hide).\n");
  std::puts("| Case | period | draw | BitBlt + flush | serve | Synchronize round trip alone |");
  std::puts("|---|---:|---:|---:|---:|---:|");
  const double roundTripMicroseconds = trips.synchronize.median / 1000.0;
  const auto printParts = [&](const std::string& name, double fps, double draw) {
    const double period = 1e6 / fps;
    std::printf("| %s | %.0f | %.0f | %.0f | %.0f | |\n", name.c_str(), period, draw, frames.presentMicroseconds,
                period - draw - frames.presentMicroseconds);
  };
  printParts("Clear and present", frames.clearAndPresent.median, frames.clearMicroseconds);
  for (int p = 0; p < kPresetCount; ++p) {
    const PresetFrameRates& preset = frames.presets[p];
    printParts(std::string(kPresets[p]) + ", main thread alone", preset.drawAndPresent.median,
               preset.drawStepMicroseconds);
    const double period = 1e6 / preset.host.median;
    std::printf("| %s, full-screen host | %.0f | %.0f | %.0f | %.0f | %.0f |\n", kPresets[p], period,
                preset.drawStepMicroseconds, frames.presentMicroseconds,
                period - preset.drawStepMicroseconds - frames.presentMicroseconds, roundTripMicroseconds);
  }

  std::printf("\n2. Worker-to-main-thread round trip, %d trips per repetition (ns per trip, median, min-max)\n\n",
              options.roundTrips);
  std::puts("| Way | ns | min-max | x post-and-wait |");
  std::puts("|---|---:|---:|---:|");
  std::printf("| Post and wait (message-only window, event) | %.0f | %.0f-%.0f | 1 |\n", trips.postAndWait.median,
              trips.postAndWait.minimum, trips.postAndWait.maximum);
  std::printf("| WindowGate Synchronize, empty call | %.0f | %.0f-%.0f | %.2f |\n", trips.synchronize.median,
              trips.synchronize.minimum, trips.synchronize.maximum, trips.Ratio());

  std::string soakVerdict = "soak skipped";
  if (options.soakSeconds > 0) {
    std::fprintf(stderr, "soak: %d s\n", options.soakSeconds);
    std::printf("\n3. Soak: full-screen host, Default at speed 5, %d s, a sample every %d s\n\n", options.soakSeconds,
                options.soakInterval);
    const auto samples =
        RunSoak(FastPresetSettings("Default"), SoakLength{seconds{options.soakSeconds}, seconds{options.soakInterval}});
    PrintSoakTable(samples);
    std::puts("");
    soakVerdict = JudgeSoak(samples) ? "soak steady" : "soak GREW";
  }

  std::string hostRatios;
  std::string aloneRatios;
  for (int p = 0; p < kPresetCount; ++p) {
    const char* separator = p == 0 ? "" : ", ";
    char text[96];
    std::snprintf(text, sizeof text, "%s%s %.2fx %s", separator, kPresets[p], ratios[p],
                  Verdict(ratios[p] >= kFrameRateTarget));
    hostRatios += text;
    std::snprintf(text, sizeof text, "%s%.2fx", separator,
                  frames.presets[p].drawAndPresent.median / frames.clearAndPresent.median);
    aloneRatios += text;
  }
  std::printf("\nRESULT: host fps / clear-and-present: %s (target >= %.1fx; the same frames drawn by the main thread "
              "alone: %s); Synchronize / post-and-wait %.2fx %s (target <= %.0fx); %s\n",
              hostRatios.c_str(), kFrameRateTarget, aloneRatios.c_str(), trips.Ratio(),
              Verdict(trips.Ratio() <= kRoundTripTarget), kRoundTripTarget, soakVerdict.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarkMain("host_benchmark", argc, argv, ParseOptions, Run); }
