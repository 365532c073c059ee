#pragma once

// Moves `value` one `step` on, first turning the step round when the value has reached 0 or
// `limit` (both tests on the value as it came in; when both hold, the step keeps its sign). The
// value is not clamped: it may pass a bound by up to one step before the next call turns it back.
inline void Bounce(double& value, double& step, double limit) {
  const double entry = value;
  if (entry <= 0) step = -step;
  if (entry >= limit) step = -step;
  value = entry + step;
}
