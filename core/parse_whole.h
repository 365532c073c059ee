#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// Reads the whole of `text` as one number in `value`; false for anything else, empty text, blanks
// and a leading '+' included. `value` is untouched on failure only where from_chars leaves it so.
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && !text.empty();
}
