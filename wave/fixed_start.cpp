#include "wave/fixed_start.h"

#include <stdexcept>

#include "core/program_random.h"

std::optional<std::array<double, 4>> ParseStartFactors(std::string_view text) {
  std::array<double, 4> factors{};
  std::string_view rest = text;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const auto comma = rest.find(',');
    const bool last = i + 1 == factors.size();
    if (!ParseWhole(rest.substr(0, comma), factors[i]) || (comma == std::string_view::npos) != last) return std::nullopt;
    if (!last) rest.remove_prefix(comma + 1);
  }
  return factors;
}

bool IsFixedStartOption(std::string_view name) { return name == "seed" || name == "start-factors"; }

bool TakeFixedStartOption(std::string_view name, const std::string& option, const std::string& value,
                          FixedStart& start) {
  if (name == "seed") {
    std::uint32_t seed = 0;
    if (!ParseWhole(value, seed)) {
      throw std::invalid_argument(option + ": '" + value + "' is not a whole number from 0 to 4294967295");
    }
    start.seed = seed;
    return true;
  }
  if (name == "start-factors") {
    start.startFactors = ParseStartFactors(value);
    if (!start.startFactors) {
      throw std::invalid_argument(option + ": '" + value + "' is not four numbers X1,Y1,X2,Y2, e.g. 1,1,1,1");
    }
    return true;
  }
  return false;
}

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
