// The handle argument of "/p" and "/a": any text against a slow reference conversion, and handles
// written out in every allowed form (and in forms that must be refused) and read back.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/property_check.h"
#include "core/command_line.h"

namespace {

constexpr std::string_view kDecimalDigits = "0123456789";
// Lower-case letters stand at 10 to 15 and upper-case ones at 16 to 21, so the two cases of a
// digit lie 6 apart. ReferenceHandle and Digits both rely on this layout.
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

// The conversion by its rule, written to be checked by eye: blanks, one form's marker, nothing but
// that form's digits, and a range test on the value of the significant digits, whose count alone
// already rules out anything too long to compute in 64 bits.
std::int32_t ReferenceHandle(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  const bool hex = text.front() == '$';
  const bool negative = text.front() == '-';
  // At most one marker is dropped. A second one, as in "+$1F" or "--5", stays in the text and
  // fails the digit test below.
  if (hex || negative || text.front() == '+') text.remove_prefix(1);

  const std::string_view digitSet = hex ? kHexDigits : kDecimalDigits;
  // A marker with nothing after it is refused here too.
  if (text.empty() || text.find_first_not_of(digitSet) != std::string_view::npos) return 0;
  // Leading zeros don't count towards the length, so "$000000001F" is cut to "1F" and accepted.
  // Text of zeros alone becomes empty and gives 0 through the loop.
  const std::size_t significant = text.find_first_not_of('0');
  text.remove_prefix(significant == std::string_view::npos ? text.size() : significant);
  if (text.size() > (hex ? 8U : 10U)) return 0;

  std::int64_t magnitude = 0;
  for (const char c : text) {
    const std::size_t at = digitSet.find(c);
    // An upper-case digit is moved down by 6: "B" is found at 17 and counts as 11, like "b". So
    // "$1f" gives 1 * 16 + 15 = 31.
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::int64_t>(at < 16 ? at : at - 6);
  }
  // Hex is taken as a bit pattern with no range test: "$FFFFFFFF" gives -1.
  if (hex) return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
  // The sign goes on before the range test, because the negative side reaches one further:
  // "-2147483648" is accepted, "2147483648" is not.
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(value);
}

// The reference is held to the expected value first, so a mistake in the reference itself is
// reported under its own message and not as a failure of ParseParentHandle.
void CheckConversion(std::string_view text, std::int32_t expected, const char* property) {
  Require(ReferenceHandle(text) == expected, "the reference conversion agrees with the written form");
  Require(ParseParentHandle(text) == expected, property);
}

// Takes digits from the lowest up and puts each in front. Bit n of the mask, counted from the
// lowest digit, makes that digit upper case: 0xAB with mask 1 gives "aB". The loop runs at least
// once, so 0 is written as "0".
std::string Digits(std::uint64_t value, unsigned base, std::uint32_t upperCaseMask) {
  std::string digits;
  do {
    const auto digit = static_cast<std::size_t>(value % base);
    const bool upper = ((upperCaseMask >> (digits.size() % 32)) & 1U) != 0;
    digits.insert(digits.begin(), kHexDigits[digit >= 10 && upper ? digit + 6 : digit]);
    value /= base;
  } while (value != 0);
  return digits;
}

// One way to write a handle: the choices an input makes about blanks, signs, zeros and case.
struct Spelling {
  std::string blanks;
  std::string zeros;
  bool plus = false;
  std::uint32_t upperCaseMask = 0;
  char trailing = 0;
};

// The draws happen in a fixed order, so the same input always gives the same spelling. Up to 12
// zeros are enough to make the text longer than the digit limits while its value stays in range.
Spelling SpellingFrom(FuzzedDataProvider& input) {
  Spelling spelling;
  spelling.blanks.assign(input.ConsumeIntegralInRange<std::size_t>(0, 3), ' ');
  spelling.zeros.assign(input.ConsumeIntegralInRange<std::size_t>(0, 12), '0');
  spelling.plus = input.ConsumeBool();
  spelling.upperCaseMask = input.ConsumeIntegral<std::uint32_t>();
  spelling.trailing = input.ConsumeIntegral<char>();
  return spelling;
}

void CheckWrittenHandles(std::uint32_t bits, std::uint64_t excess, const Spelling& s) {
  const auto handle = static_cast<std::int32_t>(bits);
  // Widened before negating, since the magnitude of -2147483648 does not fit in 32 bits.
  const auto magnitude = static_cast<std::uint64_t>(handle < 0 ? -static_cast<std::int64_t>(handle) : handle);
  const std::string sign = handle < 0 ? "-" : (s.plus ? "+" : "");
  const std::string decimal = s.blanks + sign + s.zeros + Digits(magnitude, 10, 0);
  // Written from the unsigned bits, so a negative handle needs no sign here: -1 becomes
  // "$ffffffff".
  const std::string hex = s.blanks + "$" + s.zeros + Digits(bits, 16, s.upperCaseMask);

  CheckConversion(decimal, handle, "a handle written in decimal reads back as itself");
  CheckConversion(hex, handle, "a handle written as $ and hex reads back as its 32-bit pattern");
  CheckConversion("+" + hex, 0, "a sign before $ gives 0");
  CheckConversion("-" + hex, 0, "a sign before $ gives 0");
  // Another digit would lengthen the number instead of spoiling it, so that case is left out. The
  // hex test below has its own condition because a letter such as "a" spoils a decimal but extends
  // a hex number.
  if (kDecimalDigits.find(s.trailing) == std::string_view::npos) {
    CheckConversion(decimal + s.trailing, 0, "a character after the decimal digits gives 0");
  }
  if (kHexDigits.find(s.trailing) == std::string_view::npos) {
    CheckConversion(hex + s.trailing, 0, "a character after the hex digits gives 0");
  }

  constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();
  // Each limit is the first value out of range, and the remainder keeps the sum from wrapping
  // around 64 bits into a small, acceptable number.
  const std::uint64_t tooLarge = 2147483648ULL + excess % (kMax64 - 2147483648ULL);
  const std::uint64_t tooSmall = 2147483649ULL + excess % (kMax64 - 2147483649ULL);  // its magnitude
  const std::uint64_t tooWide = 0x100000000ULL + excess % (kMax64 - 0xFFFFFFFFULL);
  CheckConversion(s.blanks + (s.plus ? "+" : "") + s.zeros + Digits(tooLarge, 10, 0), 0,
                  "a decimal above 2147483647 gives 0");
  CheckConversion(s.blanks + "-" + s.zeros + Digits(tooSmall, 10, 0), 0, "a decimal below -2147483648 gives 0");
  CheckConversion(s.blanks + "$" + s.zeros + Digits(tooWide, 16, s.upperCaseMask), 0,
                  "hex of more than 32 bits gives 0");
  // A handle of 0 would put only leading zeros in front, and with an excess of 0 the whole text
  // would be zeros, not a long number. For handle 5 and excess 7 the text is "57" and twenty
  // zeros, 22 significant digits.
  if (handle != 0) {
    CheckConversion(decimal + Digits(excess, 10, 0) + std::string(20, '0'), 0,
                    "a decimal with more digits than 64 bits hold gives 0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The raw bytes serve as text here and are used again below as choices for well-formed handles,
  // which random text would seldom hit.
  Require(ParseParentHandle(text) == ReferenceHandle(text), "the conversion agrees with the reference");

  FuzzedDataProvider input(data, size);
  const auto bits = input.ConsumeIntegral<std::uint32_t>();
  const auto excess = input.ConsumeIntegral<std::uint64_t>();
  CheckWrittenHandles(bits, excess, SpellingFrom(input));
  return 0;
}
