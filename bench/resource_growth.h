#pragma once

#include <array>
#include <string>

#include "bench/process_resources.h"

// One counter's growth over a run and the noise it is judged against.
struct CounterGrowth {
  const char* name;
  long long growth;
  long long noise;

  bool Grew() const { return growth > noise; }
};

// Whether a process's resources grew over a run beyond noise: the last sample against the first one
// taken after the run had settled. Handles and GUI objects may move by a few (the system's own
// caches, and Wine creates some lazily); memory by the larger of 1 MiB and 5 % (the heap's own
// caching moves it by less).
struct ResourceGrowth {
  long long handles = 0;
  long long gdiObjects = 0;
  long long userObjects = 0;
  long long privateBytes = 0;

  // GDI objects, USER objects, handles and private bytes, each with its noise over a run that
  // settled at `settled`.
  std::array<CounterGrowth, 4> Counters(const ProcessResources& settled) const;
  bool BeyondNoise(const ProcessResources& settled) const;
  std::string Describe() const;
};

ResourceGrowth GrowthBetween(const ProcessResources& settled, const ProcessResources& last);
