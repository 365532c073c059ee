#include "core/program_random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace {

class LockedGenerator final : public RandomGenerator {
 public:
  void Seed(std::uint32_t seed) override {
    const std::lock_guard lock(mutex_);
    engine_.seed(seed);
  }
  std::int32_t Next(std::int32_t range) override {
    const std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<std::int32_t>(0, range - 1)(engine_);
  }

 private:
  std::mutex mutex_;
  std::mt19937 engine_;
};

}  // namespace

RandomGenerator& ProgramRandom() {
  static LockedGenerator generator;
  return generator;
}

std::uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceMidnight = now - floor<days>(now);
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}
