#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// The value of a benchmark option `name` given as `text`: a whole number of at least `minimum` (and
// at most 10^8, which process ids stay below); throws std::invalid_argument otherwise.
inline int WholeNumber(std::string_view name, const char* text, int minimum) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < minimum || value > 100000000) {
    throw std::invalid_argument(std::string(name) + " needs a whole number of at least " + std::to_string(minimum));
  }
  return static_cast<int>(value);
}

// Hands each "--name value" pair of the command line to `take`; prints the usage and returns false
// for --help or -h. Throws std::invalid_argument for a name without a value.
inline bool ForEachOption(int argc, char** argv, void (*printUsage)(),
                          const std::function<void(std::string_view name, const char* value)>& take) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      printUsage();
      return false;
    }
    if (i + 1 >= argc) throw std::invalid_argument(std::string(name) + " needs a value (see --help)");
    take(name, argv[++i]);
  }
  return true;
}

// A benchmark program's main: parses the options and runs; an error is reported as "program: what"
// and ends the program with 1.
template <class Options>
int RunBenchmarkMain(const char* program, int argc, char** argv, bool (*parse)(int, char**, Options&),
                     int (*run)(const Options&)) {
  try {
    Options options;
    if (!parse(argc, argv, options)) return 0;
    return run(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", program, error.what());
    return 1;
  }
}
