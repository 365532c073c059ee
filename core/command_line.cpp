/*
 * Turns the raw command line into a StartupState. SplitCommandLine yields the words; the caller
 * leaves out the first, the program itself, and hands the rest to ReadCommandLine, which picks the
 * mode from the first argument and reads a handle from that switch or from the second argument.
 * The number helpers report bad text as an empty optional, and only ParseParentHandle turns that
 * into 0, so a malformed handle never changes the chosen mode.
 */
#include "core/command_line.h"

#include <optional>

namespace {

// Code 0 is left out because SplitCommandLine takes it as the end of the line, not as a gap
// between words.
bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::optional<std::uint32_t> DigitValue(char c, std::uint32_t base) {
  std::uint32_t value = 0;
  if (c >= '0' && c <= '9') {
    value = static_cast<std::uint32_t>(c - '0');
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = static_cast<std::uint32_t>(c - 'a' + 10);
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = static_cast<std::uint32_t>(c - 'A' + 10);
  } else {
    return std::nullopt;
  }
  return value;
}

// Reads one or more digits of `base` up to the end of `digits`; fails above `limit`.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, std::uint32_t base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    // Cannot wrap: value is at most `limit` here, and the callers' limits fit in 32 bits, so one
    // more digit stays well inside 64. Checking after each digit keeps that true for text of any
    // length.
    value = value * base + *digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> ConvertHandleText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '$') {
    const auto bits = ReadDigits(text.substr(1), 16, 0xFFFFFFFFull);
    if (!bits) return std::nullopt;
    // "$FFFFFFFF" becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));  // the 32-bit pattern
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is refused. The
  // sign is applied in 64 bits because that magnitude does not fit a signed 32-bit integer.
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  const auto magnitude = ReadDigits(text, 10, limit);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

// "C:" and whatever follows: the configuration switch that names its owner window.
constexpr std::string_view kConfigOwnerPrefix = "C:";

bool NamesConfigOwner(std::string_view modeSwitch) { return modeSwitch.starts_with(kConfigOwnerPrefix); }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (true) {
    while (at < commandLine.size() && IsSeparator(commandLine[at])) ++at;
    if (at >= commandLine.size() || commandLine[at] == '\0') break;
    std::string word;
    // Quotes may open and close in mid-word: a"b c"d gives the single word ab cd, and "" alone
    // gives an empty word. An unclosed quote runs to the end of the line.
    while (at < commandLine.size() && commandLine[at] != '\0' && !IsSeparator(commandLine[at])) {
      if (commandLine[at] == '"') {
        ++at;
        while (at < commandLine.size() && commandLine[at] != '\0' && commandLine[at] != '"') {
          word += commandLine[at++];
        }
        if (at < commandLine.size() && commandLine[at] == '"') ++at;
      } else {
        word += commandLine[at++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::int32_t ParseParentHandle(std::string_view argument) { return ConvertHandleText(argument).value_or(0); }

StartupState ReadCommandLine(std::span<const std::string> arguments,
                             const std::function<std::intptr_t()>& foregroundWindow) {
  StartupState state;
  if (arguments.empty()) {
    state.mode = smConfigAlone;
    return state;
  }
  std::string modeSwitch;
  for (const char c : arguments[0]) modeSwitch += ToUpperAscii(c);
  // Exactly one character goes, whatever it is: "/c:12" becomes "C:12", while a bare "c" becomes
  // empty and ends in smRun.
  if (!modeSwitch.empty()) modeSwitch.erase(0, 1);  // "/", "-" or whatever stands first

  // Without a second argument, "/p" and "/a" match no branch of their own and fall through to
  // smRun.
  const bool hasHandle = arguments.size() >= 2;
  if (modeSwitch == "C" || NamesConfigOwner(modeSwitch)) {
    state.mode = smConfig;
    state.foregroundHandle = foregroundWindow();
    if (NamesConfigOwner(modeSwitch)) {
      // Sign-extended like every 32-bit window handle on 64-bit Windows.
      state.configOwner = ParseParentHandle(std::string_view(modeSwitch).substr(kConfigOwnerPrefix.size()));
    }
  } else if (modeSwitch == "A" && hasHandle) {
    state.mode = smPassword;
    state.parentHandle = ParseParentHandle(arguments[1]);
  } else if (modeSwitch == "P" && hasHandle) {
    state.mode = smPreview;
    state.parentHandle = ParseParentHandle(arguments[1]);
  } else {
    state.mode = smRun;
    state.foregroundHandle = foregroundWindow();
  }
  return state;
}
