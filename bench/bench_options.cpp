/*
 * Prints synopsis and usage to standard output only when Parse returns false.
 */
#include "bench/bench_options.h"

bool ReadBenchOptions(int argc, char** argv, const ProgramOptions& options, const char* synopsis) {
  if (options.Parse(ArgumentsOf(argc, argv))) return true;
  std::printf("%s\n%s", synopsis, options.Usage().c_str());
  return false;
}
