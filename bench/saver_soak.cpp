// Runs the saver's hosts for a long while in this process and checks that they hold on to nothing:
// the full-screen window at speed 5 (no pause between frames), its GUI objects, handles and private
// bytes sampled along the way; then the preview started and stopped many times. Ends with status 0
// when nothing leaked (grew beyond noise and went on growing), 1 when something did, 2 when the run
// itself failed.
//
// The test command runs a short version; tools/soak the long one.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/bench_options.h"
#include "bench/bench_settings_key.h"
#include "bench/host_soak.h"
#include "bench/preview_cycles.h"
#include "bench/resource_growth.h"

namespace {

struct Options {
  int fullScreenSeconds = 600;
  int intervalSeconds = 10;
  int fullScreenFrames = 0;
  int previewCycles = 200;
};

// Returns false when only the usage was asked for.
bool ParseOptions(int argc, char** argv, Options& options) {
  ProgramOptions parser("--");
  parser.AddWholeNumber("full-screen-seconds", options.fullScreenSeconds, 0, kLargestWholeNumber,
                        "how long the full-screen window runs (default 600, 0 for none)");
  parser.AddWholeNumber("interval", options.intervalSeconds, 1, kLargestWholeNumber,
                        "seconds between samples (default 10)");
  parser.AddWholeNumber("full-screen-frames", options.fullScreenFrames, 0, kLargestWholeNumber,
                        "run full screen until this many frames, sampled every tenth (at most the seconds)");
  parser.AddWholeNumber("preview-cycles", options.previewCycles, 0, kLargestWholeNumber,
                        "preview starts and stops (default 200, 0 for none)");
  return ReadBenchOptions(argc, argv, parser, "saver_soak [OPTION VALUE]...");
}

void PrintSample(const char* when, const ProcessResources& r) {
  std::printf("%-14s %8u %8u %8u %12llu %12llu\n", when, r.gdiObjects, r.userObjects, r.handles,
              static_cast<unsigned long long>(r.privateBytes / 1024), static_cast<unsigned long long>(r.workingSet / 1024));
}

void PrintHeader(const char* title) {
  std::printf("\n%s\n%-14s %8s %8s %8s %12s %12s\n", title, "sample", "GDI", "USER", "handles", "private KiB",
              "working KiB");
}

// Prints the verdict of one part on its samples; returns whether it leaked. The first interval
// lets caches and the first frames settle.
bool Judge(const char* part, const std::vector<ProcessResources>& samples) {
  const std::size_t settled = samples.size() > 2 ? 1 : 0;
  const std::size_t middle = settled + (samples.size() - 1 - settled) / 2;
  const ResourceGrowth growth = GrowthBetween(samples[settled], samples.back());
  const bool leaked = Leaked(samples[settled], samples[middle], samples.back());
  std::printf("%s: growth after settling: %s -> %s\n", part, growth.Describe().c_str(),
              leaked ? "GREW and was still growing" : "no steady growth");
  return leaked;
}

bool SoakFullScreen(const Options& options) {
  PrintHeader("Full screen, Default at speed 5");
  const auto samples =
      RunSoak(FastPresetSettings("Default"), SoakLength{std::chrono::seconds(options.fullScreenSeconds),
                                                        std::chrono::seconds(options.intervalSeconds),
                                                        options.fullScreenFrames});
  for (const SoakSample& sample : samples) {
    char when[32];
    std::snprintf(when, sizeof when, "%5.0f s %6d f", sample.seconds, sample.frames);
    PrintSample(when, sample.resources);
  }
  std::vector<ProcessResources> resources;
  for (const SoakSample& sample : samples) resources.push_back(sample.resources);
  return Judge("full screen", resources);
}

bool CyclePreview(const Options& options) {
  PrintHeader("Preview started and stopped");
  const int every = std::max(1, options.previewCycles / 10);
  const auto samples = RunPreviewCycles(FastPresetSettings("Default"), options.previewCycles, every);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    char when[32];
    std::snprintf(when, sizeof when, "%4zu cycles", i * static_cast<std::size_t>(every));
    PrintSample(when, samples[i]);
  }
  return Judge("preview", samples);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 0;
    const ProcessResources first = SampleProcessResources();
    if (first.gdiObjects == 0 && first.userObjects == 0) {
      std::puts("note: this system reports no GDI or USER object counts (Wine); handles and memory still count");
    }
    bool grew = false;
    if (options.fullScreenSeconds > 0) grew |= SoakFullScreen(options);
    if (options.previewCycles > 0) grew |= CyclePreview(options);
    std::puts(grew ? "soak: resources grew steadily" : "soak: nothing grew steadily beyond noise");
    return grew ? 1 : 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "saver_soak: %s\n", error.what());
    return 2;
  }
}
