#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>

// A pseudo-random generator of whole numbers.
class RandomGenerator {
 public:
  virtual ~RandomGenerator() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  // A number drawn uniformly from 0 .. range-1; `range` must be above 0.
  virtual std::int32_t Next(std::int32_t range) = 0;
};

// A Mersenne twister behind a lock; safe to use from any thread. Its numbers for a seed are the same
// in every build (UniformBelow maps its words onto a range, not a library's distribution).
class LockedGenerator final : public RandomGenerator {
 public:
  void Seed(std::uint32_t seed) override;
  std::int32_t Next(std::int32_t range) override;

 private:
  std::mutex mutex_;
  std::mt19937 engine_;
};

// The process's single generator.
RandomGenerator& ProgramRandom();

// The milliseconds elapsed since midnight of the current day in universal time.
std::uint32_t MillisecondsSinceMidnightUtc();

// The seed of a run on the saver's `monitor`-th screen (0: the primary screen) whose clock reads
// `milliseconds` since midnight: the clock itself on the primary screen; on every other screen the
// clock moved on by `monitor` whole days, so that runs started in the same millisecond on different
// screens never share a seed (for up to 49 screens, as many days as 32 bits hold).
std::uint32_t ScreenSeed(std::uint32_t milliseconds, std::uint32_t monitor);

// What an animation draws its random numbers from and seeds them with. Tests put in a generator
// and a clock of their own to fix the start of an animation.
struct RandomSource {
  RandomGenerator* generator = &ProgramRandom();
  std::function<std::uint32_t()> clock = MillisecondsSinceMidnightUtc;

  void SeedFromClock() const { generator->Seed(clock()); }
};
