#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <string_view>

// The command line of the measuring programs: "--name value" pairs.

// The largest whole number an option takes unless it says otherwise.
constexpr int kLargestWholeNumber = 1000000;

// The value of option `name` given as `text`: a whole number from `minimum` to `largest`; throws
// std::invalid_argument otherwise.
int WholeNumber(std::string_view name, const char* text, int minimum, int largest = kLargestWholeNumber);

// Hands each "--name value" pair of the command line to `take`; prints `usage` and returns false for
// --help or -h. Throws std::invalid_argument for a name without a value.
bool ForEachOption(int argc, char** argv, const char* usage,
                   const std::function<void(std::string_view name, const char* value)>& take);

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
