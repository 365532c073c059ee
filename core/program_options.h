#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The command line of the programs beside the saver: the Linux program, the render tool and the
// measuring programs. Every option takes one dash or two; a value is the next word; options apply
// from left to right, so a later one overrides an earlier one. -help, --help and -h ask for the usage.
//
// A program describes its options once, here, and the same description reads the command line and
// writes the usage, so the two never disagree and every program refuses bad input in the same words.
class ProgramOptions {
 public:
  // Reads the text of an option's value into the program's options. Throws std::invalid_argument
  // with the reason alone ("'x' is outside 1 to 5"); the parser puts the option's name before it.
  using TakeValue = std::function<void(const std::string& value)>;

  // `dash` is how the usage and the hints write options: "-" or "--".
  explicit ProgramOptions(std::string_view dash);

  // A line of the usage as it is, between the options (a heading, a remark).
  void AddText(std::string_view text);
  // An option without a value that sets `flag`.
  void AddFlag(std::string_view name, bool& flag, std::string_view help);
  // An option whose value is a whole number from `minimum` to `maximum`, put in `value`.
  void AddWholeNumber(std::string_view name, std::int32_t& value, std::int32_t minimum, std::int32_t maximum,
                      std::string_view help);
  // Any other option with a value; `placeholder` stands for the value in the usage ("NAME", "WxH").
  // A help text of several lines goes under the option, indented.
  void AddValue(std::string_view name, std::string_view placeholder, std::string_view help, TakeValue take);

  // Reads the arguments after the program name. Returns false, having read no further, when the
  // usage was asked for. Throws std::invalid_argument with "OPTION: reason", the option as given.
  bool Parse(const std::vector<std::string>& arguments) const;

  // The options' part of the usage, in the order they were added.
  std::string Usage() const;

 private:
  struct Entry {
    std::string name;  // empty for a line of text
    std::string placeholder;
    std::string help;
    TakeValue take;  // empty for a flag
    bool* flag = nullptr;
  };
  const Entry* Find(std::string_view name) const;

  std::string dash_;
  std::vector<Entry> entries_;
};

// `text` as a whole number from `minimum` to `maximum`. Throws std::invalid_argument with the reason
// for anything else, the way every option says it.
std::int64_t WholeNumberIn(const std::string& text, std::int64_t minimum, std::int64_t maximum);

// What a program does with a command line it refused: writes "program: reason" and where to find the
// usage to standard error. Returns the status to exit with, 2 (as the daemon's hacks do).
int RefuseCommandLine(std::string_view program, std::string_view dash, const std::exception& reason);

// The arguments of a C main after the program name.
std::vector<std::string> ArgumentsOf(int argc, char** argv);
