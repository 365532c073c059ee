// The one command-line parser of the programs beside the saver, on a small made-up program.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/program_options.h"

namespace {

// The variables the parser writes into. Their initial values are what a case expects when an
// option is not given, such as a count of 3.
struct Asked {
  bool quiet = false;
  std::int32_t count = 3;
  std::string name = "none";
};

// The returned parser still refers to asked, through the flag, the number and the lambda, so asked
// must outlive it.
ProgramOptions OptionsOver(Asked& asked) {
  ProgramOptions options("--");
  options.AddText("Things:");
  options.AddFlag("quiet", asked.quiet, "say nothing");
  options.AddWholeNumber("count", asked.count, -2, 40, "how many");
  options.AddValue("name", "TEXT", "a name of at most three letters\nand no more", [&asked](const std::string& text) {
    // Parse puts the option as typed in front of this text, so "abcd" ends up as "--name: 'abcd'
    // is too long". Throwing before the assignment leaves the name as it was.
    if (text.size() > 3) throw std::invalid_argument("'" + text + "' is too long");
    asked.name = text;
  });
  return options;
}

TEST(ProgramOptions, ReadsFlagsNumbersAndValuesWithOneDashOrTwo) {
  // An argument after an option that needs a value is taken as that value even if it begins with a
  // dash, as -2 does, or is empty.
  static const struct {
    std::vector<std::string> arguments;
    bool quiet;
    std::int32_t count;
    const char* name;
  } cases[] = {
      {{}, false, 3, "none"},
      {{"--quiet"}, true, 3, "none"},
      {{"-quiet", "-count", "40"}, true, 40, "none"},
      {{"--count", "-2", "--name", "abc"}, false, -2, "abc"},
      {{"--count", "7", "-count", "0"}, false, 0, "none"},  // the later one wins
      {{"--name", ""}, false, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // A new Asked for each case keeps values from one case out of the next.
    Asked asked;
    EXPECT_TRUE(OptionsOver(asked).Parse(c.arguments));
    EXPECT_EQ(asked.quiet, c.quiet);
    EXPECT_EQ(asked.count, c.count);
    EXPECT_EQ(asked.name, c.name);
  }
}

TEST(ProgramOptions, StopsAtAnyHelpOption) {
  for (const char* help : {"-help", "--help", "-h", "--h"}) {
    SCOPED_TRACE(help);
    Asked asked;
    // What follows the help option is not read: a bad option there is no error.
    EXPECT_FALSE(OptionsOver(asked).Parse({"--count", "5", help, "--count", "x"}));
    // Values are stored as the arguments are read, so the 5 given before the help option stays
    // although Parse returns false.
    EXPECT_EQ(asked.count, 5);
  }
}

// Each message starts with the argument exactly as typed, so -count keeps its single dash. A
// readable number beyond the limits is "outside" them, as 41 is, but one with too many digits to
// be read at all counts as "not a whole number". A plus sign, a space or a decimal point is
// refused too.
TEST(ProgramOptions, RefusesNamingTheOptionAsGiven) {
  static const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--count", "41"}, "--count: '41' is outside -2 to 40"},
      {{"-count", "-3"}, "-count: '-3' is outside -2 to 40"},
      {{"--count", "x"}, "--count: 'x' is not a whole number (-2 to 40)"},
      {{"--count", "4.0"}, "--count: '4.0' is not a whole number (-2 to 40)"},
      {{"--count", " 4"}, "--count: ' 4' is not a whole number (-2 to 40)"},
      {{"--count", "+4"}, "--count: '+4' is not a whole number (-2 to 40)"},
      {{"--count", ""}, "--count: '' is not a whole number (-2 to 40)"},
      {{"--count", "99999999999999999999"}, "--count: '99999999999999999999' is not a whole number (-2 to 40)"},
      {{"--count"}, "--count: needs a value"},
      {{"--quiet", "--name"}, "--name: needs a value"},
      {{"--name", "abcd"}, "--name: 'abcd' is too long"},
      {{"--colour", "red"}, "--colour: unknown option (see --help)"},
      {{"---quiet"}, "---quiet: unknown option (see --help)"},
      {{"--Count", "3"}, "--Count: unknown option (see --help)"},
      {{"quiet"}, "quiet: unknown argument (options begin with --)"},
      {{"--quiet", "3"}, "3: unknown argument (options begin with --)"},
      {{"-"}, "-: unknown argument (options begin with --)"},
      {{"--"}, "--: unknown argument (options begin with --)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    Asked asked;
    try {
      OptionsOver(asked).Parse(c.arguments);
      // Reached only when Parse returns without throwing. Without this line a wrongly accepted
      // argument would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(ProgramOptions, WritesTheUsageInTheOrderGiven) {
  Asked asked;
  // The options come in the order they were added, and Usage adds the help line itself at the end.
  // N is the placeholder for whole numbers, while TEXT comes from AddValue. The line break inside
  // the help of name continues in the same column.
  EXPECT_EQ(OptionsOver(asked).Usage(),
            "Things:\n"
            "  --quiet              say nothing\n"
            "  --count N            how many\n"
            "  --name TEXT          a name of at most three letters\n"
            "                       and no more\n"
            "  --help               this text\n");
}

TEST(ProgramOptions, PutsTheHelpOfALongOptionOnTheNextLine) {
  bool flag = false;
  ProgramOptions options("-");
  // With its indent and dash this option takes 23 characters, which leaves too little room before
  // the help column.
  options.AddFlag("a-rather-long-option", flag, "what it does");
  EXPECT_EQ(options.Usage(),
            "  -a-rather-long-option\n"
            "                       what it does\n"
            "  -help                this text\n");
}

TEST(WholeNumberIn, TakesTheEndsOfTheRange) {
  EXPECT_EQ(WholeNumberIn("0", 0, 4294967295), 0);
  // This limit does not fit a signed 32-bit integer, so the function has to work in a wider type
  // than the std::int32_t that AddWholeNumber fills.
  EXPECT_EQ(WholeNumberIn("4294967295", 0, 4294967295), 4294967295);
  EXPECT_EQ(WholeNumberIn("-7", -7, -7), -7);
}

TEST(RefuseCommandLine, NamesTheProgramAndWhereTheUsageIs) {
  ::testing::internal::CaptureStderr();
  // The "-" is the prefix used for the help option in the second line. The first line takes its
  // text from the exception.
  const int status = RefuseCommandLine("drawer", "-", std::invalid_argument("-count: '9' is outside 1 to 5"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "drawer: -count: '9' is outside 1 to 5\nTry 'drawer -help'.\n");
  EXPECT_EQ(status, 2);
}

TEST(ArgumentsOf, LeavesOutTheProgramName) {
  // These are writable arrays because argv holds char*, to which a string literal does not
  // convert.
  char program[] = "program";
  char first[] = "-a";
  char second[] = "b";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(ArgumentsOf(3, argv), (std::vector<std::string>{"-a", "b"}));
  EXPECT_TRUE(ArgumentsOf(1, argv).empty());
  // With a count of 0 there is no program name to skip, so the result must be empty rather than
  // start past the end.
  EXPECT_TRUE(ArgumentsOf(0, argv).empty());
}

}  // namespace
