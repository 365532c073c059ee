/*
 * Keeps one ordered list of entries that both the parsing and the usage text walk. The Add calls
 * fill it with help texts and with pointers or callbacks into the program's own variables, so
 * those variables must outlive the parsing. Parse stores each value as it meets it; an exception
 * therefore leaves the options before the bad one already applied.
 */
#include "core/program_options.h"

#include <iostream>
#include <stdexcept>
#include <utility>

#include "core/parse_whole.h"

namespace {

// The usage writes an option's help from this column; a longer option puts its help on the next line.
constexpr std::size_t kHelpColumn = 23;

std::string Range(std::int64_t minimum, std::int64_t maximum) {
  return std::to_string(minimum) + " to " + std::to_string(maximum);
}

// `text` with every line after the first indented to the help column.
std::string IndentedHelp(const std::string& text) {
  std::string indented;
  for (const char c : text) {
    indented += c;
    if (c == '\n') indented += std::string(kHelpColumn, ' ');
  }
  return indented;
}

}  // namespace

ProgramOptions::ProgramOptions(std::string_view dash) : dash_(dash) {}

// The empty name is what marks an entry as plain text for Find and Usage.
void ProgramOptions::AddText(std::string_view text) { entries_.push_back({"", "", std::string(text), {}, nullptr}); }

void ProgramOptions::AddFlag(std::string_view name, bool& flag, std::string_view help) {
  entries_.push_back({std::string(name), "", std::string(help), {}, &flag});
}

void ProgramOptions::AddWholeNumber(std::string_view name, std::int32_t& value, std::int32_t minimum,
                                    std::int32_t maximum, std::string_view help) {
  AddValue(name, "N", help, [&value, minimum, maximum](const std::string& text) {
    value = static_cast<std::int32_t>(WholeNumberIn(text, minimum, maximum));
  });
}

void ProgramOptions::AddValue(std::string_view name, std::string_view placeholder, std::string_view help,
                              TakeValue take) {
  entries_.push_back({std::string(name), std::string(placeholder), std::string(help), std::move(take), nullptr});
}

const ProgramOptions::Entry* ProgramOptions::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (!entry.name.empty() && entry.name == name) return &entry;
  }
  return nullptr;
}

bool ProgramOptions::Parse(const std::vector<std::string>& arguments) const {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // rfind at position 0 tests the prefix only: `--speed` gives 2, `-speed` 1 and `speed` 0.
    const std::size_t dashes = option.rfind("--", 0) == 0 ? 2 : option.rfind('-', 0) == 0 ? 1 : 0;
    if (dashes == 0 || option.size() == dashes) {
      throw std::invalid_argument(option + ": unknown argument (options begin with " + dash_ + ")");
    }
    const std::string name = option.substr(dashes);
    // Tested before the lookup, so an option added under either name could never be reached.
    if (name == "help" || name == "h") return false;
    const Entry* entry = Find(name);
    if (entry == nullptr) throw std::invalid_argument(option + ": unknown option (see " + dash_ + "help)");
    if (entry->flag != nullptr) {
      *entry->flag = true;
      continue;
    }
    if (i + 1 >= arguments.size()) throw std::invalid_argument(option + ": needs a value");
    try {
      // The next word is taken whatever it looks like, so `-5` reaches the callback as a value and
      // not as an option.
      entry->take(arguments[++i]);
    } catch (const std::invalid_argument& reason) {
      throw std::invalid_argument(option + ": " + reason.what());
    }
  }
  return true;
}

std::string ProgramOptions::Usage() const {
  std::string usage;
  for (const Entry& entry : entries_) {
    if (entry.name.empty()) {
      usage += entry.help + "\n";
      continue;
    }
    std::string line = "  " + dash_ + entry.name;
    if (!entry.placeholder.empty()) line += " " + entry.placeholder;
    // A line of up to 21 characters is padded to the column, which leaves at least two blanks: `
    // -speed N` has 10 and gets 13. From 22 on, the help starts on a new line.
    line += line.size() < kHelpColumn - 1 ? std::string(kHelpColumn - line.size(), ' ')
                                          : "\n" + std::string(kHelpColumn, ' ');
    usage += line + IndentedHelp(entry.help) + "\n";
  }
  // The 2 is the indent and the 4 the length of `help`; a dash of `-` leaves 16 blanks.
  usage += "  " + dash_ + "help" + std::string(kHelpColumn - 2 - dash_.size() - 4, ' ') + "this text\n";
  return usage;
}

std::int64_t WholeNumberIn(const std::string& text, std::int64_t minimum, std::int64_t maximum) {
  std::int64_t value = 0;
  // Parsed as 64 bits, so 3000000000 for a 32-bit option is reported as outside its range, not as
  // no number.
  if (!ParseWhole(text, value)) {
    throw std::invalid_argument("'" + text + "' is not a whole number (" + Range(minimum, maximum) + ")");
  }
  if (value < minimum || value > maximum) throw std::invalid_argument("'" + text + "' is outside " + Range(minimum, maximum));
  return value;
}

int RefuseCommandLine(std::string_view program, std::string_view dash, const std::exception& reason) {
  std::cerr << program << ": " << reason.what() << "\nTry '" << program << " " << dash << "help'.\n";
  return 2;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  // With argc 0, argv + 1 would lie past the end of the range.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}
