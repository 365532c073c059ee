/*
 * One generator shared by the whole process behind a mutex, and the clock arithmetic that turns a
 * time and a screen number into a seed.
 */
#include "core/program_random.h"

#include <chrono>
#include <mutex>
#include <random>

#include "core/uniform_draw.h"

void LockedGenerator::Seed(std::uint32_t seed) {
  const std::lock_guard lock(mutex_);
  engine_.seed(seed);
}

std::int32_t LockedGenerator::Next(std::int32_t range) {
  const std::lock_guard lock(mutex_);
  return static_cast<std::int32_t>(UniformBelow(static_cast<std::uint32_t>(range), [this] { return engine_(); }));
}

RandomGenerator& ProgramRandom() {
  // Built on the first call, exactly once even if several threads arrive together.
  static LockedGenerator generator;
  return generator;
}

std::uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceMidnight = now - floor<days>(now);
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}

std::uint32_t ScreenSeed(std::uint32_t milliseconds, std::uint32_t monitor) {
  constexpr std::uint32_t kMillisecondsPerDay = 24u * 60u * 60u * 1000u;
  // At 1000 ms, screen 2 gets 1000 + 2 * 86400000 = 172801000.
  return milliseconds + monitor * kMillisecondsPerDay;  // wraps past 49 screens
}
