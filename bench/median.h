#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

// The median of `values` (the mean of the middle two for an even count); `values` is reordered.
inline double Median(std::vector<double>& values) {
  if (values.empty()) throw std::invalid_argument("The median of nothing.");
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 != 0) return *middle;
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// The same for a copy, keeping the caller's order.
inline double MedianOf(std::vector<double> values) { return Median(values); }
