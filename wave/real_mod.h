#pragma once

#include <cmath>

// A - B * trunc(A / B) computed exactly: the remainder with the sign of A, strictly between -B and
// B for B > 0, for phases of any size (far beyond the range of a 32- or 64-bit quotient).
//
// std::fmod is exact but slow for large quotients, and a frame reduces four angles per point. For
// B = 360 and |A| < 2^52 the quotient q = trunc(A / B) is off by at most one (A / B may round up to
// the next whole number), q * 360 is exact, and so is A - q * 360 (Sterbenz: the two lie within a
// factor of 2). One correction then gives exactly what std::fmod gives.
inline double RealMod(double a, double b) {
  if (b == 360.0 && std::fabs(a) < 0x1p52) {
    double r = a - 360.0 * std::trunc(a / 360.0);
    if (a > 0 && r < 0) r += 360.0;
    if (a < 0 && r > 0) r -= 360.0;
    return r == 0 ? std::copysign(0.0, a) : r;  // a zero remainder keeps the sign of A, as fmod's
  }
  return std::fmod(a, b);
}
