#pragma once

#include <cstdint>

// A whole number drawn uniformly from 0 .. range-1 (range above 0) out of a source of uniform 32-bit
// words, by one mapping of our own: the standard library's distributions are free to map differently
// in each implementation, and a seed must give the same figure in every program, whatever library it
// is built with. The word times the range, taken as a 64-bit product, falls into one of `range`
// equal slices of 2^64; the few words whose low half lands in the uneven remainder are drawn again
// (Lemire's multiply-and-reject), so every result is exactly equally likely.
template <class NextWord>
std::uint32_t UniformBelow(std::uint32_t range, NextWord nextWord) {
  std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(nextWord())) * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t uneven = (0u - range) % range;  // 2^32 mod range
    while (low < uneven) {
      product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(nextWord())) * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}
