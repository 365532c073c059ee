/*
 * Checks the way from the raw command line to the startup state. SplitCommandLine cuts the line
 * into words, ReadCommandLine turns the words after the program name into a mode and window
 * handles, and ParseParentHandle converts a handle's text. The tables test each step by itself,
 * and the last test feeds the words of the first into the second. ReadCommandLine gets the
 * foreground window through a callback, so no real window is needed.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Differs from every handle in the table below, so a handle stored in the wrong field cannot pass
// for it.
constexpr std::intptr_t kForeground = 0x5A5A10;

struct ModeCase {
  std::vector<std::string> arguments;
  TSaverMode mode;
  // Comes from the word after /p or /a and stays 0 in the other modes.
  std::int32_t parentHandle;
  // True for the run and config modes; false for preview, password and an empty command line.
  bool remembersForeground;
  // Comes from the text after the colon in the config argument; a handle given as a separate word,
  // as in "/c 1234", is not taken.
  std::intptr_t configOwner = 0;
};

// The brackets keep an empty argument visible in the trace, as "[]".
std::string Describe(const std::vector<std::string>& arguments) {
  std::string text = "arguments:";
  for (const auto& argument : arguments) text += " [" + argument + "]";
  return text;
}

// The first argument alone picks the mode, by its second character; the first character may be
// anything, so "xc" means config while "c" means run. A third character is accepted only as a
// colon after the c. Text there that is no number still gives config, with owner 0, but /p or /a
// without a following word falls back to run.
TEST(ReadCommandLine, ChoosesModeHandleAndForegroundWindow) {
  const ModeCase cases[] = {
      {{}, smConfigAlone, 0, false},
      {{"/c"}, smConfig, 0, true},
      {{"/C"}, smConfig, 0, true},
      {{"-c"}, smConfig, 0, true},
      {{"xc"}, smConfig, 0, true},
      {{"cc"}, smConfig, 0, true},
      {{"/c:1234"}, smConfig, 0, true, 1234},
      {{"-C:$4d2"}, smConfig, 0, true, 1234},
      {{"/c:$FFFFFFFF"}, smConfig, 0, true, -1},
      {{"/c:-2"}, smConfig, 0, true, -2},
      {{"/c:2147483647"}, smConfig, 0, true, 2147483647},
      {{"/c:"}, smConfig, 0, true, 0},
      {{"/c:settings"}, smConfig, 0, true, 0},
      {{"/c:12ab"}, smConfig, 0, true, 0},
      {{"/c:4294967296"}, smConfig, 0, true, 0},
      {{"/c::1234"}, smConfig, 0, true, 0},
      {{"/c:1234", "5678"}, smConfig, 0, true, 1234},
      {{"/c", "1234"}, smConfig, 0, true, 0},
      {{"xc:77"}, smConfig, 0, true, 77},
      {{"c:1234"}, smRun, 0, true},
      {{"/cc:1234"}, smRun, 0, true},
      {{"/c;1234"}, smRun, 0, true},
      {{"/p:1234", "5"}, smRun, 0, true},
      {{"/s:1"}, smRun, 0, true},
      {{"c"}, smRun, 0, true},
      {{"/s"}, smRun, 0, true},
      {{"-S"}, smRun, 0, true},
      {{"/S", "99"}, smRun, 0, true},
      {{"/x"}, smRun, 0, true},
      {{"/"}, smRun, 0, true},
      {{""}, smRun, 0, true},
      {{"/pp", "1234"}, smRun, 0, true},
      {{"/\xE7"}, smRun, 0, true},  // only a to z change case
      {{"/p", "1234"}, smPreview, 1234, false},
      {{"/P", "1234"}, smPreview, 1234, false},
      {{"/p", "1234", "extra"}, smPreview, 1234, false},
      {{"/p", "$4d2"}, smPreview, 1234, false},
      {{"/p", "12ab"}, smPreview, 0, false},
      {{"/p", "-1"}, smPreview, -1, false},
      {{"/p"}, smRun, 0, true},
      {{"/a", "5678"}, smPassword, 5678, false},
      {{"/a", "0"}, smPassword, 0, false},
      {{"/a", "5678", "/p", "1"}, smPassword, 5678, false},
      {{"/a"}, smRun, 0, true},
  };
  for (const ModeCase& test : cases) {
    SCOPED_TRACE(Describe(test.arguments));
    // Counting the calls shows that preview and password never ask for the foreground window,
    // which a stored 0 alone would not prove.
    int foregroundQueries = 0;
    const StartupState state = ReadCommandLine(test.arguments, [&] {
      ++foregroundQueries;
      return kForeground;
    });
    EXPECT_EQ(state.mode, test.mode);
    EXPECT_EQ(state.parentHandle, test.parentHandle);
    EXPECT_EQ(state.foregroundHandle, test.remembersForeground ? kForeground : 0);
    EXPECT_EQ(foregroundQueries, test.remembersForeground ? 1 : 0);
    EXPECT_EQ(state.configOwner, test.configOwner);
  }
}

// Uses "/s" because the run mode does ask, so the 0 here is the callback's own answer.
TEST(ReadCommandLine, NoForegroundWindowIsRememberedAsNone) {
  const std::vector<std::string> arguments{"/s"};
  EXPECT_EQ(ReadCommandLine(arguments, [] { return std::intptr_t{0}; }).foregroundHandle, 0);
}

struct HandleCase {
  const char* text;
  std::int32_t expected;
};

// Decimal text must fit the signed 32-bit range, while hex after "$" gives a bit pattern:
// "$80000000" becomes INT32_MIN although "2147483648" is refused. Leading zeros do not count
// towards the size, so sixteen hex digits can still fit.
TEST(ParseParentHandle, ConvertsSignedDecimalAndHexPatterns) {
  const HandleCase cases[] = {
      {"1234", 1234},
      {"  1234", 1234},
      {"+5", 5},
      {"-5", -5},
      {" -7", -7},
      {"0", 0},
      {"-0", 0},
      {"00012", 12},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$4d2", 1234},
      {"$4D2", 1234},
      {"$7FFFFFFF", INT32_MAX},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"$ffffffff", -1},
      {"$000000001", 1},
      {"$00000000FFFFFFFF", -1},
      {"0000000000002147483647", INT32_MAX},
  };
  for (const HandleCase& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(ParseParentHandle(test.text), test.expected);
  }
}

// The result 0 also stands for a valid "0", so a caller cannot tell failure from it. Blanks may
// lead but not follow, a tab is no blank, and "$" takes no sign. "$1FFFFFFFFFFFFFFFF" needs 65
// bits; if the excess were simply cut off, it would give -1.
TEST(ParseParentHandle, GivesZeroForTextThatDoesNotConvert) {
  const char* const cases[] = {
      "",       " ",         "+",          "-",          "$",          "-$5",      "+$5", "$ 5", "$-5",
      "12 ",    "12ab",      "0x10",       "\t12",       "- 7",        "1 2",      "$g",  "12.0", "1e3",
      "2147483648", "-2147483649", "$100000000", "99999999999999999999", "$1FFFFFFFFFFFFFFFF", "++1", "--1",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("[") + text + "]");
    EXPECT_EQ(ParseParentHandle(text), 0);
  }
}

struct SplitCase {
  std::string commandLine;
  std::vector<std::string> words;
};

// Control codes such as 0x01 and 0x1F separate words just as blanks do, but 0x7F and 0xA0 belong
// to the word. Quotes are dropped and may open in mid-word; an empty pair still makes a word, and
// an open one runs to the end of the line.
TEST(SplitCommandLine, SeparatesOnControlCodesAndBlanksAndGroupsQuotes) {
  // One literal is split after \x1F because the escape would otherwise swallow the digits 99 as
  // well.
  const SplitCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"saver.scr /s", {"saver.scr", "/s"}},
      {"\"C:\\Program Files\\saver.scr\" /p 123", {"C:\\Program Files\\saver.scr", "/p", "123"}},
      {"saver.scr   /c\t\t1234", {"saver.scr", "/c", "1234"}},
      {"saver.scr\x01/s\x1F" "99", {"saver.scr", "/s", "99"}},
      {"saver.scr a\"b c\"d", {"saver.scr", "ab cd"}},
      {"saver.scr \"/p\" \"12\"", {"saver.scr", "/p", "12"}},
      {"saver.scr \"\" /s", {"saver.scr", "", "/s"}},
      {"saver.scr \"open to the end", {"saver.scr", "open to the end"}},
      {"saver.scr /s\x7F", {"saver.scr", "/s\x7F"}},
      {"saver.scr \xA0/s", {"saver.scr", "\xA0/s"}},
  };
  for (const SplitCase& test : cases) {
    SCOPED_TRACE(test.commandLine);
    EXPECT_EQ(SplitCommandLine(test.commandLine), test.words);
  }
}

TEST(SplitCommandLine, WordsFeedTheModeDecision) {
  const auto words = SplitCommandLine("\"C:\\WINDOWS\\Tidewisp.scr\" /p \"$4d2\"");
  // ReadCommandLine expects the arguments without the program name. The span does not own the
  // strings, so words has to stay alive while it is used.
  const std::span<const std::string> arguments = std::span(words).subspan(1);
  const StartupState state = ReadCommandLine(arguments, [] { return kForeground; });
  // The quotes are gone before the handle is parsed, so $4d2 gives 4*256 + 13*16 + 2 = 1234; the
  // foreground window stays 0 in preview.
  EXPECT_EQ(state, (StartupState{smPreview, 1234, 0, 0}));
}

}  // namespace
