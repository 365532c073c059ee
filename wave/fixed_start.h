#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "wave/wave_figure.h"

// A start of the figure chosen by the caller instead of drawn from the clock: the seed the
// generator gets and, optionally, the four start factors FrqX1, FrqY1, FrqX2, FrqY2 put in after
// the draw.
struct FixedStart {
  std::optional<std::uint32_t> seed;                  // none: from the clock, as the saver seeds
  std::optional<std::array<double, 4>> startFactors;  // in place of the drawn ones
};

// Reads the whole of `text` as one number in `value`; false for anything else, empty text included.
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}

// "X1,Y1,X2,Y2": exactly four numbers separated by commas, else nothing.
std::optional<std::array<double, 4>> ParseStartFactors(std::string_view text);

// The options that fix the start, by name without dashes: "seed" (0 .. 4294967295) and
// "start-factors" (X1,Y1,X2,Y2).
bool IsFixedStartOption(std::string_view name);

// Sets the part of `start` that option `name` names from `value` and returns true; returns false
// for any other name. Throws std::invalid_argument, naming `option`, for a bad value.
bool TakeFixedStartOption(std::string_view name, const std::string& option, const std::string& value,
                          FixedStart& start);

// Starts `figure` as `start` says and returns the seed it used.
std::uint32_t StartFigure(WaveFigure& figure, const FixedStart& start);
