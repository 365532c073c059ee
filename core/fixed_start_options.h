#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/program_options.h"

// A start of the figure chosen by the caller instead of drawn from the clock: the seed the
// generator gets and, optionally, the four start factors FrqX1, FrqY1, FrqX2, FrqY2 put in after
// the draw.
struct FixedStart {
  std::optional<std::uint32_t> seed;                  // none: from the clock, as the saver seeds
  std::optional<std::array<double, 4>> startFactors;  // in place of the drawn ones
};

// "X1,Y1,X2,Y2": exactly four numbers separated by commas, else nothing.
std::optional<std::array<double, 4>> ParseStartFactors(std::string_view text);

// -seed S (0 to 4294967295) and -start-factors X1,Y1,X2,Y2, into `start`.
void AddFixedStartOptions(ProgramOptions& options, FixedStart& start);
