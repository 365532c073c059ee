#include "bench/bench_options.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

int WholeNumber(std::string_view name, const char* text, int minimum, int largest) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < minimum || value > largest) {
    throw std::invalid_argument(std::string(name) + " needs a whole number from " + std::to_string(minimum) +
                                " to " + std::to_string(largest));
  }
  return static_cast<int>(value);
}

bool ForEachOption(int argc, char** argv, const char* usage,
                   const std::function<void(std::string_view name, const char* value)>& take) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      std::puts(usage);
      return false;
    }
    if (i + 1 >= argc) throw std::invalid_argument(std::string(name) + " needs a value (see --help)");
    take(name, argv[++i]);
  }
  return true;
}
