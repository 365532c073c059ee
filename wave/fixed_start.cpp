/*
 * Settles the seed once, so that the figure's seed source and the returned value agree, and
 * applies given factors only after Start has run.
 */
#include "wave/fixed_start.h"

#include "core/program_random.h"

std::uint32_t StartFigure(WaveFigure& figure, const FixedStart& start) {
  const std::uint32_t seed = start.seed.value_or(MillisecondsSinceMidnightUtc());
  figure.Start(RandomSource{&ProgramRandom(), [seed] { return seed; }});
  if (start.startFactors) {
    const auto& factors = *start.startFactors;
    figure.FrqX1 = factors[0];
    figure.FrqY1 = factors[1];
    figure.FrqX2 = factors[2];
    figure.FrqY2 = factors[3];
  }
  return seed;
}
