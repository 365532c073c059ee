#pragma once

#include "core/program_random.h"

// The random start value of a drifting frequency factor bounded by `max`: one of 0.01, 0.02, ...
// drawn from n = trunc(max * 100 - 30) values, or 0.5 when the draw is 0 or the range is empty
// (n <= 0). A range wider than the generator's is cut to its widest.
double RandomFrq(double max, RandomGenerator& generator);
