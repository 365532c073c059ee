/*
 * Turns one integer from the generator into a factor in hundredths.
 */
#include "wave/random_frq.h"

#include <cmath>
#include <cstdint>
#include <limits>

double RandomFrq(double max, RandomGenerator& generator) {
  const double n = std::trunc(max * 100 - 30);
  // Written as a negation so that a NaN leaves here too.
  if (!(n > 0)) return 0.5;
  constexpr double kWidest = std::numeric_limits<std::int32_t>::max();
  const auto range = static_cast<std::int32_t>(n < kWidest ? n : kWidest);
  const double r = generator.Next(range) * 0.01;
  return r > 0 ? r : 0.5;
}
