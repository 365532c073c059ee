#pragma once

#include <cstdint>
#include <functional>

// A pseudo-random generator of whole numbers.
class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  // A number drawn uniformly from 0 .. range-1; `range` must be above 0.
  virtual std::int32_t Next(std::int32_t range) = 0;
};

// The process's single generator; safe to use from any thread.
RandomGenerator& ProgramRandom();

// The milliseconds elapsed since midnight of the current day in universal time.
std::uint32_t MillisecondsSinceMidnightUtc();

// What an animation draws its random numbers from and seeds them with. Tests put in a generator
// and a clock of their own to fix the start of an animation.
struct RandomSource {
  RandomGenerator* generator = &ProgramRandom();
  std::function<std::uint32_t()> clock = MillisecondsSinceMidnightUtc;

  void SeedFromClock() const { generator->Seed(clock()); }
};
