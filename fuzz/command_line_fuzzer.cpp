// Any bytes as the whole process command line: split into words, then read into a run mode.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/property_check.h"
#include "core/command_line.h"

namespace {

constexpr std::intptr_t kForeground = 0x5A5A10;

// Words appended after the second argument; none of them may change the outcome.
constexpr std::string_view kJunkWords[] = {"/s", "/c", "\"/p\" 1", "/a $ffffffff", "\"open quote", "\x01\x1F"};

struct Outcome {
  StartupState state;
  int foregroundQueries = 0;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Read(std::span<const std::string> arguments) {
  Outcome outcome;
  outcome.state = ReadCommandLine(arguments, [&outcome] {
    ++outcome.foregroundQueries;
    return kForeground;
  });
  return outcome;
}

std::span<const std::string> ArgumentsOf(const std::vector<std::string>& words) {
  const std::span<const std::string> all(words);
  return all.empty() ? all : all.subspan(1);  // the first word is the program
}

// The first argument as a switch: its first character dropped, a to z upper-cased.
std::string SwitchOf(std::span<const std::string> arguments) {
  if (arguments.empty() || arguments[0].empty()) return {};
  std::string modeSwitch;
  for (const char c : arguments[0].substr(1)) modeSwitch += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return modeSwitch;
}

bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// A word as it must be written to come back from splitting unchanged. Words never hold a quote or
// a NUL (quotes are always consumed, a NUL ends the line), so quoting the word whole is enough
// whenever it is empty or holds a separator.
std::string Written(const std::string& word) {
  const bool needsQuotes = word.empty() || std::any_of(word.begin(), word.end(), IsSeparator);
  return needsQuotes ? "\"" + word + "\"" : word;
}

std::string Joined(std::span<const std::string> words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += Written(word);
  }
  return line;
}

// The splitting rule, one character at a time: a NUL ends the line; a quote opens or closes a
// stretch and starts a word; a separator outside a stretch ends the word in progress.
std::vector<std::string> ReferenceSplit(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool inQuotes = false;
  for (const char c : line.substr(0, line.find('\0'))) {
    if (c == '"') {
      inQuotes = !inQuotes;
      inWord = true;
    } else if (IsSeparator(c) && !inQuotes) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

// The raw pieces between line feeds: argument lists with quotes, NULs and blanks inside the words,
// which splitting never gives but which reading must take all the same.
std::vector<std::string> RawPieces(std::string_view line) {
  std::vector<std::string> pieces;
  while (!line.empty()) {
    const std::size_t end = std::min(line.find('\n'), line.size());
    pieces.emplace_back(line.substr(0, end));
    line.remove_prefix(std::min(end + 1, line.size()));
  }
  return pieces;
}

void CheckSplitting(std::string_view line, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    Require(word.find('"') == std::string::npos, "a word never keeps a quote");
    Require(word.find('\0') == std::string::npos, "a word never holds a NUL");
  }
  Require(SplitCommandLine(Joined(words)) == words, "joining the words (quoted where needed) and splitting again gives them back");
  Require(words == ReferenceSplit(line), "splitting follows the rule character by character");
}

void CheckConfigOwner(std::span<const std::string> arguments, const StartupState& state) {
  const std::string modeSwitch = SwitchOf(arguments);
  const bool namesOwner = modeSwitch.starts_with("C:");
  Require(arguments.empty() || (state.mode == smConfig) == (modeSwitch == "C" || namesOwner),
          "smConfig exactly when the switch is C, or C: followed by anything");
  Require(state.configOwner ==
              (namesOwner ? static_cast<std::intptr_t>(ParseParentHandle(std::string_view(modeSwitch).substr(2))) : 0),
          "the dialog's owner is the conversion of the text after C:, else 0");
}

void CheckOutcome(std::span<const std::string> arguments, const Outcome& outcome) {
  const TSaverMode mode = outcome.state.mode;
  const bool handleMode = mode == smPreview || mode == smPassword;
  const bool foregroundMode = mode == smConfig || mode == smRun;
  Require(mode == smConfigAlone || foregroundMode || handleMode, "the mode is one of the five");
  Require((mode == smConfigAlone) == arguments.empty(), "smConfigAlone exactly when there is no argument");
  Require(!handleMode || arguments.size() >= 2, "smPreview and smPassword only with a second argument");
  Require(handleMode || outcome.state.parentHandle == 0, "ParentHandle is 0 outside smPreview and smPassword");
  Require(!handleMode || outcome.state.parentHandle == ParseParentHandle(arguments[1]),
          "ParentHandle is the conversion of the second argument");
  Require(outcome.foregroundQueries == (foregroundMode ? 1 : 0),
          "the window in front is asked for once in smConfig and smRun, else never");
  Require(outcome.state.foregroundHandle == (foregroundMode ? kForeground : 0),
          "ForegroundHandle is the window in front in smConfig and smRun, else 0");
  CheckConfigOwner(arguments, outcome.state);
}

void CheckArgumentList(std::span<const std::string> arguments) {
  const Outcome outcome = Read(arguments);
  CheckOutcome(arguments, outcome);
  if (arguments.size() > 2) {
    Require(Read(arguments.first(2)) == outcome, "arguments after the second never change the outcome");
  }
}

// Appends words to the program and its first two arguments, as text, and reads the result.
void CheckJunkAfterTheSecond(const std::vector<std::string>& words, std::string_view junk, const Outcome& outcome) {
  const std::span<const std::string> firstThree = std::span(words).first(3);
  const std::vector<std::string> extended = SplitCommandLine(Joined(firstThree) + ' ' + std::string(junk));
  Require(extended.size() >= 3 && std::equal(firstThree.begin(), firstThree.end(), extended.begin()),
          "words appended after a separator leave the words before them alone");
  Require(Read(ArgumentsOf(extended)) == outcome, "arguments after the second never change the outcome");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> words = SplitCommandLine(line);
  CheckSplitting(line, words);

  const std::span<const std::string> arguments = ArgumentsOf(words);
  CheckArgumentList(arguments);
  if (arguments.size() >= 2) {
    const Outcome outcome = Read(arguments);
    CheckJunkAfterTheSecond(words, line, outcome);
    for (const std::string_view junk : kJunkWords) CheckJunkAfterTheSecond(words, junk, outcome);
  }

  CheckArgumentList(RawPieces(line));
  return 0;
}
