#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/program_random.h"

// A generator that answers every draw with the next number of a script (the last one again once the
// script runs out) and writes down what it was asked: "seed N" and "draw from N".
class ScriptedRandom final : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::vector<std::int32_t> script) : script_(std::move(script)) {}

  void Seed(std::uint32_t seed) override { log.push_back("seed " + std::to_string(seed)); }
  std::int32_t Next(std::int32_t range) override {
    log.push_back("draw from " + std::to_string(range));
    const std::int32_t draw = script_.at(next_ < script_.size() ? next_ : script_.size() - 1);
    ++next_;
    return draw;
  }

  std::vector<std::string> log;

 private:
  std::vector<std::int32_t> script_;
  std::size_t next_ = 0;
};

// A random source that always draws `script` and reads `clock` as the time.
inline RandomSource ScriptedSource(ScriptedRandom& generator, std::uint32_t clock = 4242) {
  return RandomSource{&generator, [clock] { return clock; }};
}
