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

// Whether a run leaked: some counter grew beyond its noise from `settled` to `last` and was still
// growing over the run's second half, from `middle` on, by more than half that noise. Growth that
// stops is a one-time cost (a heap segment, a pooled thread the system keeps for later), not a
// leak; a steady leak adds more than half of its growth in the second half, so it is caught as soon
// as its whole growth passes the noise.
bool Leaked(const ProcessResources& settled, const ProcessResources& middle, const ProcessResources& last);
