#pragma once

#include <span>
#include <string_view>

// A command-line option of the measuring programs that takes a whole number: "--name N".
struct WholeNumberOption {
  std::string_view name;  // with its leading dashes
  int* value;             // replaced by the number given; keeps its default otherwise
  int minimum;
};

// Reads `--name N` pairs into `options`. Returns false after printing `usage` when --help or -h
// was given. Throws std::invalid_argument for an unknown option, a missing value, or a value that
// is not a whole number from the option's minimum to a million.
bool ParseWholeNumberOptions(int argc, char** argv, std::span<const WholeNumberOption> options, const char* usage);
