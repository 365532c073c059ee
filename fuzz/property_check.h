#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run when a property of the code under test does not hold for the current input.
// Aborting makes libFuzzer treat the input like a crash: it prints the input and keeps it as an
// artifact, so a violated property is reported and reproduced exactly like a sanitizer finding.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}
