/*
 * Turns pairs of resource samples into signed growth per counter and judges it against a noise
 * allowance. Leaked compares settled with last and middle with last, both through GrowthBetween
 * and Counters, so the two arrays line up index by index.
 */
#include "bench/resource_growth.h"

#include <algorithm>
#include <string>

namespace {

constexpr long long kCountNoise = 3;
constexpr long long kMemoryNoiseFloor = 1024 * 1024;

// Converts before subtracting, so a counter that fell gives a negative growth instead of a huge
// unsigned one.
long long Difference(std::uint64_t later, std::uint64_t earlier) {
  return static_cast<long long>(later) - static_cast<long long>(earlier);
}

}  // namespace

ResourceGrowth GrowthBetween(const ProcessResources& settled, const ProcessResources& last) {
  return {Difference(last.handles, settled.handles), Difference(last.gdiObjects, settled.gdiObjects),
          Difference(last.userObjects, settled.userObjects), Difference(last.privateBytes, settled.privateBytes)};
}

std::array<CounterGrowth, 4> ResourceGrowth::Counters(const ProcessResources& settled) const {
  // The twentieth overtakes the floor once the settled size passes 20 MiB: at 100 MiB the
  // allowance is 5 MiB.
  const long long memoryNoise = std::max(kMemoryNoiseFloor, static_cast<long long>(settled.privateBytes / 20));
  return {{
      {"GDI objects", gdiObjects, kCountNoise},
      {"USER objects", userObjects, kCountNoise},
      {"handles", handles, kCountNoise},
      {"private bytes", privateBytes, memoryNoise},
  }};
}

bool ResourceGrowth::BeyondNoise(const ProcessResources& settled) const {
  const auto counters = Counters(settled);
  return std::any_of(counters.begin(), counters.end(), [](const CounterGrowth& counter) { return counter.Grew(); });
}

bool Leaked(const ProcessResources& settled, const ProcessResources& middle, const ProcessResources& last) {
  const auto whole = GrowthBetween(settled, last).Counters(settled);
  const auto late = GrowthBetween(middle, last).Counters(settled);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Doubling avoids halving the odd noise of 3: with handles up 4 overall, 2 of them after the
    // middle sample count as a leak (4 > 3), 1 does not.
    if (whole[i].Grew() && late[i].growth * 2 > whole[i].noise) return true;
  }
  return false;
}

std::string ResourceGrowth::Describe() const {
  return "handles " + std::to_string(handles) + ", GDI objects " + std::to_string(gdiObjects) + ", user objects " +
         std::to_string(userObjects) + ", private KiB " + std::to_string(privateBytes / 1024);
}
