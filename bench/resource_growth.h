#pragma once

#include <string>
#include <vector>

#include "bench/process_resources.h"

// Whether a process's resources grew over a run beyond noise: the last sample against the first one
// taken after the run had settled. Handles and GUI objects may move by a few (the system's own
// caches); memory by the larger of 1 MiB and 5 %.
struct ResourceGrowth {
  long long handles = 0;
  long long gdiObjects = 0;
  long long userObjects = 0;
  long long privateBytes = 0;

  bool BeyondNoise(const ProcessResources& settled) const;
  std::string Describe() const;
};

ResourceGrowth GrowthBetween(const ProcessResources& settled, const ProcessResources& last);
