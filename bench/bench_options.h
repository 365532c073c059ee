#pragma once

#include <cstdio>
#include <exception>

#include "core/program_options.h"

// The command line of the measuring programs, read by the parser every program beside the saver uses.

// The largest whole number an option takes unless it says otherwise.
constexpr int kLargestWholeNumber = 1000000;

// Reads the command line with `options`. Prints `synopsis` and the options and returns false when
// the usage was asked for; throws std::invalid_argument for a bad option.
bool ReadBenchOptions(int argc, char** argv, const ProgramOptions& options, const char* synopsis);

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
