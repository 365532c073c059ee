/*
 * Reads whole-number options by giving ForEachOption a callback that finds each name in the
 * caller's table and stores the number through that entry's pointer.
 */
#include "bench/whole_number_options.h"

#include <stdexcept>
#include <string>

#include "bench/bench_options.h"

namespace {

// The first match wins if a name is listed twice, and the reference returned points into the
// caller's table.
const WholeNumberOption& OptionNamed(std::span<const WholeNumberOption> options, std::string_view name) {
  for (const WholeNumberOption& option : options) {
    if (option.name == name) return option;
  }
  throw std::invalid_argument("unknown option " + std::string(name) + " (see --help)");
}

}  // namespace

bool ParseWholeNumberOptions(int argc, char** argv, std::span<const WholeNumberOption> options, const char* usage) {
  return ForEachOption(argc, argv, usage, [&](std::string_view name, const char* value) {
    const WholeNumberOption& option = OptionNamed(options, name);
    *option.value = WholeNumber(name, value, option.minimum);
  });
}
