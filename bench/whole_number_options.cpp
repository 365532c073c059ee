#include "bench/whole_number_options.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr long kLargest = 1000000;

int WholeNumber(const WholeNumberOption& option, const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < option.minimum || value > kLargest) {
    throw std::invalid_argument(std::string(option.name) + " needs a whole number from " +
                                std::to_string(option.minimum) + " to " + std::to_string(kLargest));
  }
  return static_cast<int>(value);
}

const WholeNumberOption& OptionNamed(std::span<const WholeNumberOption> options, std::string_view name) {
  for (const WholeNumberOption& option : options) {
    if (option.name == name) return option;
  }
  throw std::invalid_argument("unknown option " + std::string(name) + " (see --help)");
}

}  // namespace

bool ParseWholeNumberOptions(int argc, char** argv, std::span<const WholeNumberOption> options, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      std::puts(usage);
      return false;
    }
    const WholeNumberOption& option = OptionNamed(options, name);
    if (i + 1 >= argc) throw std::invalid_argument(std::string(name) + " needs a value (see --help)");
    *option.value = WholeNumber(option, argv[++i]);
  }
  return true;
}
