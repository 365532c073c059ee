// The Windows hosts measured in this process under the real message loop, real windows and real GDI
// (run it under Wine with tools/bench-hosts):
//
// 1. Frames per second of the saver's full-screen window at speed 5 (no pause), for two presets,
//    next to a loop on the main thread that only clears a DIB of the same size and shows it with the
//    same BitBlt in the same kind of window: how much of the bare present rate the host keeps.
// 2. The worker's round trip to the main thread through WindowGate's Synchronize, next to a bare
//    post of a message and a wait on an event.
// 3. A soak: the full-screen window for a while, with the process's GUI objects, handles and
//    private bytes sampled along the way.
//
// The cases of 1 and of 2 run interleaved (A, B, A, B, ...) and report medians, so a machine that
// slows down during the run affects both sides alike.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_settings_key.h"
#include "bench/gate_round_trip.h"
#include "bench/host_frame_rate.h"
#include "bench/host_soak.h"
#include "bench/median.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr double kFrameRateTarget = 0.8;   // the host keeps at least this share of the bare rate
constexpr double kRoundTripTarget = 2.0;   // Synchronize costs at most this multiple of the bare trip
constexpr const char* kPresets[] = {"Default", "Preset9"};
constexpr int kPresetCount = 2;

struct Options {
  int repetitions = 5;
  milliseconds warmUp{500};
  milliseconds measured{2000};
  int roundTrips = 5000;
  int soakSeconds = 120;
  int soakInterval = 10;
};

void PrintUsage() {
  std::puts(
      "host_benchmark [--repetitions N] [--seconds S] [--warm-up-ms MS] [--round-trips N]\n"
      "               [--soak-seconds S] [--soak-interval S]\n"
      "  --repetitions    rounds of each interleaved case (default 5)\n"
      "  --seconds        measured seconds per frame-rate repetition (default 2)\n"
      "  --warm-up-ms     unmeasured start of each frame-rate repetition (default 500)\n"
      "  --round-trips    timed round trips per repetition (default 5000)\n"
      "  --soak-seconds   length of the soak, 0 for none (default 120)\n"
      "  --soak-interval  seconds between soak samples (default 10)");
}

int PositiveNumber(std::string_view name, const char* text, int minimum) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < minimum || value > 1000000) {
    throw std::invalid_argument(std::string(name) + " needs a whole number of at least " + std::to_string(minimum));
  }
  return static_cast<int>(value);
}

// Returns false when only the usage was asked for.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      PrintUsage();
      return false;
    }
    if (i + 1 >= argc) throw std::invalid_argument(std::string(name) + " needs a value (see --help)");
    const char* value = argv[++i];
    if (name == "--repetitions") {
      options.repetitions = PositiveNumber(name, value, 1);
    } else if (name == "--seconds") {
      options.measured = seconds{PositiveNumber(name, value, 1)};
    } else if (name == "--warm-up-ms") {
      options.warmUp = milliseconds{PositiveNumber(name, value, 0)};
    } else if (name == "--round-trips") {
      options.roundTrips = PositiveNumber(name, value, 1);
    } else if (name == "--soak-seconds") {
      options.soakSeconds = PositiveNumber(name, value, 0);
    } else if (name == "--soak-interval") {
      options.soakInterval = PositiveNumber(name, value, 1);
    } else {
      throw std::invalid_argument("unknown option " + std::string(name) + " (see --help)");
    }
  }
  return true;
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

struct FrameRateResults {
  Spread clearAndPresent;
  Spread host[kPresetCount];
  double clearMicroseconds = 0;
  double presentMicroseconds = 0;
  double drawStepMicroseconds[kPresetCount] = {};
};

FrameRateResults MeasureFrameRates(const Options& options) {
  std::vector<double> bare;
  std::vector<double> host[kPresetCount];
  std::vector<double> clears;
  std::vector<double> presents;
  TSaverSettings settings[kPresetCount];
  for (int p = 0; p < kPresetCount; ++p) settings[p] = FastPresetSettings(kPresets[p]);

  for (int round = 1; round <= options.repetitions; ++round) {
    std::fprintf(stderr, "frame rates: round %d of %d\n", round, options.repetitions);
    const ClearAndPresentRate baseline = ClearAndPresentFrameRate(options.warmUp, options.measured);
    bare.push_back(baseline.rate.PerSecond());
    clears.push_back(baseline.clearMicroseconds);
    presents.push_back(baseline.presentMicroseconds);
    for (int p = 0; p < kPresetCount; ++p) {
      host[p].push_back(FullScreenHostFrameRate(settings[p], options.warmUp, options.measured).PerSecond());
    }
  }
  FrameRateResults results;
  results.clearAndPresent = SpreadOf(bare);
  for (int p = 0; p < kPresetCount; ++p) {
    results.host[p] = SpreadOf(host[p]);
    results.drawStepMicroseconds[p] = DrawStepMicroseconds(settings[p], 300);
  }
  results.clearMicroseconds = Median(clears);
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
  for (int round = 1; round <= options.repetitions; ++round) {
    std::fprintf(stderr, "round trips: round %d of %d\n", round, options.repetitions);
    synchronize.push_back(SynchronizeRoundTripNanoseconds(options.roundTrips));
    postAndWait.push_back(PostAndWaitRoundTripNanoseconds(options.roundTrips));
  }
  return {SpreadOf(synchronize), SpreadOf(postAndWait)};
}

// --- 3. Soak -------------------------------------------------------------------------------------

// Growth that counts as more than noise over a soak: a few objects or handles (Wine creates some
// lazily), or a mebibyte of private memory (the heap's own caching moves it by less).
constexpr double kObjectNoise = 3;
constexpr double kPrivateBytesNoise = 1024.0 * 1024.0;

struct Counter {
  const char* name;
  double (*value)(const ProcessResources&);
  double noise;
};

const Counter kCounters[] = {
    {"GDI objects", [](const ProcessResources& r) { return static_cast<double>(r.gdiObjects); }, kObjectNoise},
    {"USER objects", [](const ProcessResources& r) { return static_cast<double>(r.userObjects); }, kObjectNoise},
    {"handles", [](const ProcessResources& r) { return static_cast<double>(r.handles); }, kObjectNoise},
    {"private bytes", [](const ProcessResources& r) { return static_cast<double>(r.privateBytes); }, kPrivateBytesNoise},
};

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
  bool steady = true;
  bool guiCounted = false;
  std::printf("Growth from t = %.1f s to t = %.1f s (%d frames):\n", first.seconds, last.seconds, frames);
  for (const Counter& counter : kCounters) {
    const double from = counter.value(first.resources);
    const double to = counter.value(last.resources);
    const double growth = to - from;
    const bool grew = growth > counter.noise;
    steady = steady && !grew;
    std::printf("  %-13s %+.0f (from the start: %+.0f)%s%s\n", counter.name, growth,
                to - counter.value(samples.front().resources),
                frames > 0 && grew ? (" = " + std::to_string(growth / frames) + " per frame").c_str() : "",
                grew ? "  GREW beyond noise" : "");
  }
  for (const SoakSample& s : samples) guiCounted = guiCounted || s.resources.gdiObjects != 0 || s.resources.userObjects != 0;
  if (!guiCounted) {
    std::puts(
        "  GetGuiResources answered 0 for GDI and USER objects in every sample: this Wine does not count them;\n"
        "  the verdict rests on handles and private bytes.");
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
              options.measured.count() / 1000.0, options.warmUp.count() / 1000.0);
  std::puts("| Case | fps | min-max | x clear-and-present |");
  std::puts("|---|---:|---:|---:|");
  std::printf("| Clear and present (main thread, no worker) | %.0f | %.0f-%.0f | 1 |\n", frames.clearAndPresent.median,
              frames.clearAndPresent.minimum, frames.clearAndPresent.maximum);
  double ratios[kPresetCount];
  for (int p = 0; p < kPresetCount; ++p) {
    ratios[p] = frames.host[p].median / frames.clearAndPresent.median;
    std::printf("| Full-screen host, %s | %.0f | %.0f-%.0f | %.2f |\n", kPresets[p], frames.host[p].median,
                frames.host[p].minimum, frames.host[p].maximum, ratios[p]);
  }
  std::puts("\nWhere a frame's time goes (microseconds, medians; host period = 1 / fps):\n");
  std::puts("| Case | frame period | clear | DrawStep (clear + wave) | BitBlt + flush | Synchronize round trip | rest |");
  std::puts("|---|---:|---:|---:|---:|---:|---:|");
  const double roundTripMicroseconds = trips.synchronize.median / 1000.0;
  std::printf("| Clear and present | %.0f | %.0f | | %.0f | | %.0f |\n", 1e6 / frames.clearAndPresent.median,
              frames.clearMicroseconds, frames.presentMicroseconds,
              1e6 / frames.clearAndPresent.median - frames.clearMicroseconds - frames.presentMicroseconds);
  for (int p = 0; p < kPresetCount; ++p) {
    const double period = 1e6 / frames.host[p].median;
    std::printf("| Host, %s | %.0f | | %.0f | %.0f | %.0f | %.0f |\n", kPresets[p], period,
                frames.drawStepMicroseconds[p], frames.presentMicroseconds, roundTripMicroseconds,
                period - frames.drawStepMicroseconds[p] - frames.presentMicroseconds - roundTripMicroseconds);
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
    const auto samples = RunSoak(FastPresetSettings("Default"), seconds{options.soakSeconds}, seconds{options.soakInterval});
    PrintSoakTable(samples);
    std::puts("");
    soakVerdict = JudgeSoak(samples) ? "soak steady" : "soak GREW";
  }

  bool framesMet = true;
  std::string frameRatios;
  for (int p = 0; p < kPresetCount; ++p) {
    framesMet = framesMet && ratios[p] >= kFrameRateTarget;
    char text[64];
    std::snprintf(text, sizeof text, "%s%s %.2fx", p == 0 ? "" : ", ", kPresets[p], ratios[p]);
    frameRatios += text;
  }
  std::printf("\nRESULT: host fps / clear-and-present %s (target >= %.1fx: %s); Synchronize / post-and-wait %.2fx "
              "(target <= %.0fx: %s); %s\n",
              frameRatios.c_str(), kFrameRateTarget, Verdict(framesMet), trips.Ratio(), kRoundTripTarget,
              Verdict(trips.Ratio() <= kRoundTripTarget), soakVerdict.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 0;
    return Run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "host_benchmark: %s\n", error.what());
    return 1;
  }
}
