// The program's command line, the display system and the window it picks, and the daemon's
// description of its settings.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/setting_options.h"
#include "hack/hack_options.h"
#include "linux/display_choice.h"
#include "x11/target_choice.h"

namespace {

// Splits at whitespace and knows no quoting: an empty line gives no arguments at all, and an
// argument that is empty or holds a blank can't be written this way. The window id test passes
// such texts to ParseWindowId directly.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Most values sit at an end of their range, so this also shows that the ends themselves are
// accepted. The speed-y pair takes 11 and 999 instead of 10 and 1000, so that a mix-up with the
// speed-x pair would show.
TEST(HackOptions, TakesEveryValueWithOneDashOrTwo) {
  const HackOptions options = ParseHackOptions(
      Words("-speed 0 --num-points 3000 -max-dist-x 1 -max-dist-y 1000 -max-frq-1 10 -max-frq-2 1000 "
            "-speed-x-1 10 -speed-x-2 1000 -speed-y-1 11 --speed-y-2 999 -drawing points"));
  EXPECT_EQ(options.settings.Speed, 0);
  EXPECT_EQ(options.settings.NumPoints, 3000);
  EXPECT_EQ(options.settings.MaxDistX, 1);
  EXPECT_EQ(options.settings.MaxDistY, 1000);
  EXPECT_EQ(options.settings.MaxFrq1, 10);
  EXPECT_EQ(options.settings.MaxFrq2, 1000);
  EXPECT_EQ(options.settings.SpeedX1, 10);
  EXPECT_EQ(options.settings.SpeedX2, 1000);
  EXPECT_EQ(options.settings.SpeedY1, 11);
  EXPECT_EQ(options.settings.SpeedY2, 999);
  // The word is stored in its capitalised spelling, not as it was typed.
  EXPECT_EQ(options.settings.Drawing, "Points");
}

// The window id and the seed are optionals, so "not given" stays distinct from a number; for the
// seed this matters, because 0 is a value a user may give.
TEST(HackOptions, WithoutOptionsKeepsTheDefaults) {
  const HackOptions options = ParseHackOptions({});
  EXPECT_EQ(options.settings, TSaverSettings());
  EXPECT_FALSE(options.root);
  EXPECT_FALSE(options.windowId.has_value());
  EXPECT_FALSE(options.showFrameRate);
  EXPECT_FALSE(options.plainPutImage);
  EXPECT_FALSE(options.start.seed.has_value());
}

// One line mixes single and double dashes, flags without a value and options with one, so a flag
// that swallowed the next word would upset what follows it. The window id 0x2a is 2 * 16 + 10 =
// 42.
TEST(HackOptions, ReadsTheFlagsWindowAndFixedStart) {
  const HackOptions options = ParseHackOptions(
      Words("--root -fps -no-shm -print-frame-rate -window-id 0x2a -seed 7 --start-factors 1,2.5,-3,4"));
  EXPECT_TRUE(options.root);
  EXPECT_TRUE(options.showFrameRate);
  EXPECT_TRUE(options.plainPutImage);
  EXPECT_TRUE(options.printFrameRate);
  EXPECT_EQ(options.windowId, 42u);
  EXPECT_EQ(options.start.seed, 7u);
  // The extra parentheses keep the macro from taking the commas in the template arguments and the
  // list as its own. Comparing doubles for equality is fine here, since 1, 2.5, -3 and 4 are all
  // exact in binary.
  EXPECT_EQ(options.start.startFactors, (std::optional<std::array<double, 4>>{{1, 2.5, -3, 4}}));
  EXPECT_TRUE(ParseHackOptions({"-help"}).help);
  EXPECT_TRUE(ParseHackOptions({"--help"}).help);
}

// Options take effect from left to right, and a preset overwrites the values it holds: 100 points
// become 21, while the 12 given after the preset stays. What a preset does not hold, such as the
// speed, is left as it was.
TEST(HackOptions, LaterOptionsOverrideAPreset) {
  const HackOptions options = ParseHackOptions(Words("-num-points 100 -preset Preset2 -speed-x-1 12 -drawing lines"));
  EXPECT_EQ(options.settings.NumPoints, 21);   // Preset2's, in place of the earlier 100
  EXPECT_EQ(options.settings.MaxDistX, 948);   // Preset2's
  EXPECT_EQ(options.settings.SpeedX1, 12);     // after the preset
  EXPECT_EQ(options.settings.Drawing, "Lines");  // Preset2 draws points; lines given after it
  EXPECT_EQ(options.settings.Speed, 4);        // no preset holds a speed
}

// Whatever the case typed, one of two fixed spellings is stored, so later code can compare the
// setting exactly.
TEST(HackOptions, DrawingIgnoresCase) {
  EXPECT_EQ(ParseHackOptions({"-drawing", "POINTS"}).settings.Drawing, "Points");
  EXPECT_EQ(ParseHackOptions({"-drawing", "Lines"}).settings.Drawing, "Lines");
}

// A message opens with the option as typed, with one dash or two. A number too large for 32 bits,
// such as 99999999999, is still reported as out of range and not as malformed. Preset names,
// unlike the drawing, must match in case, so preset1 is refused. An unknown option is reported as
// unknown whether or not a value follows it.
TEST(HackOptions, RefusesEveryBadValueNamingTheOption) {
  static const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"-speed -1", "-speed: '-1' is outside 0 to 5"},
      {"-speed 6", "-speed: '6' is outside 0 to 5"},
      {"-speed four", "-speed: 'four' is not a whole number (0 to 5)"},
      {"-speed 4.5", "-speed: '4.5' is not a whole number (0 to 5)"},
      {"-speed 99999999999", "-speed: '99999999999' is outside 0 to 5"},
      {"-num-points 9", "-num-points: '9' is outside 10 to 3000"},
      {"-num-points 3001", "-num-points: '3001' is outside 10 to 3000"},
      {"-max-dist-x 0", "-max-dist-x: '0' is outside 1 to 1000"},
      {"-max-dist-x 1001", "-max-dist-x: '1001' is outside 1 to 1000"},
      {"-max-dist-y 0", "-max-dist-y: '0' is outside 1 to 1000"},
      {"-max-dist-y 1001", "-max-dist-y: '1001' is outside 1 to 1000"},
      {"-max-frq-1 9", "-max-frq-1: '9' is outside 10 to 1000"},
      {"-max-frq-1 1001", "-max-frq-1: '1001' is outside 10 to 1000"},
      {"-max-frq-2 9", "-max-frq-2: '9' is outside 10 to 1000"},
      {"-max-frq-2 1001", "-max-frq-2: '1001' is outside 10 to 1000"},
      {"-speed-x-1 9", "-speed-x-1: '9' is outside 10 to 1000"},
      {"-speed-x-1 1001", "-speed-x-1: '1001' is outside 10 to 1000"},
      {"-speed-x-2 9", "-speed-x-2: '9' is outside 10 to 1000"},
      {"-speed-x-2 1001", "-speed-x-2: '1001' is outside 10 to 1000"},
      {"-speed-y-1 9", "-speed-y-1: '9' is outside 10 to 1000"},
      {"-speed-y-1 1001", "-speed-y-1: '1001' is outside 10 to 1000"},
      {"-speed-y-2 9", "-speed-y-2: '9' is outside 10 to 1000"},
      {"--speed-y-2 1001", "--speed-y-2: '1001' is outside 10 to 1000"},
      {"-drawing dots", "-drawing: 'dots' is neither lines nor points"},
      {"-preset preset1", "-preset: no preset named 'preset1' (one of: Reset Default Preset1 Preset2 Preset3 "
                          "Preset4 Preset5 Preset6 Preset7 Preset8 Preset9 Preset10)"},
      {"-window-id 0", "-window-id: '0' is not a window id (decimal, or hexadecimal after 0x)"},
      {"-window-id 0x", "-window-id: '0x' is not a window id (decimal, or hexadecimal after 0x)"},
      {"-window-id 0x20000000", "-window-id: '0x20000000' is not a window id (decimal, or hexadecimal after 0x)"},
      {"-window-id 12ab", "-window-id: '12ab' is not a window id (decimal, or hexadecimal after 0x)"},
      {"-window-id -5", "-window-id: '-5' is not a window id (decimal, or hexadecimal after 0x)"},
      {"-seed -1", "-seed: '-1' is outside 0 to 4294967295"},
      {"-seed 4294967296", "-seed: '4294967296' is outside 0 to 4294967295"},
      {"-seed 0x10", "-seed: '0x10' is not a whole number (0 to 4294967295)"},
      {"-start-factors 1,2,3", "-start-factors: '1,2,3' is not four numbers X1,Y1,X2,Y2, e.g. 1,1,1,1"},
      {"-start-factors 1,2,3,4,5", "-start-factors: '1,2,3,4,5' is not four numbers X1,Y1,X2,Y2, e.g. 1,1,1,1"},
      {"-speed", "-speed: needs a value"},
      {"-window-id", "-window-id: needs a value"},
      {"-colour 3", "-colour: unknown option (see -help)"},
      {"-NumPoints 30", "-NumPoints: unknown option (see -help)"},
      {"-colour", "-colour: unknown option (see -help)"},
      {"speed", "speed: unknown argument (options begin with -)"},
      {"-", "-: unknown argument (options begin with -)"},
      {"--", "--: unknown argument (options begin with -)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      ParseHackOptions(Words(c.line));
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining lines are
      // still tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// An unusable text gives an empty optional here, not an exception. The greatest id is 0x1fffffff =
// 536870911, so 536870912 is refused. Zero, signs, blanks on either side and a bare 0x are refused
// too.
TEST(HackOptions, ReadsWindowIdsInDecimalAndHex) {
  static const struct {
    const char* text;
    std::optional<std::uint32_t> id;
  } cases[] = {
      {"1", 1u},          {"4194311", 4194311u},   {"0x400007", 0x400007u}, {"0X1fffffff", 0x1FFFFFFFu},
      {"536870912", {}},  {"", {}},                {"0x", {}},              {" 12", {}},
      {"12 ", {}},        {"0x-1", {}},            {"+3", {}},              {"0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWindowId(c.text), c.id);
  }
}

// A dash goes before each later capital and before the digit, as in MaxFrq1 to max-frq-1. The name
// comes back without leading dashes; the settings description test below adds its own two.
TEST(HackOptions, NamesOptionsAfterTheStoredValues) {
  static const struct {
    const char* valueName;
    const char* option;
  } cases[] = {
      {"Speed", "speed"},         {"NumPoints", "num-points"}, {"MaxDistX", "max-dist-x"},
      {"MaxFrq1", "max-frq-1"},   {"SpeedY2", "speed-y-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.valueName);
    EXPECT_EQ(OptionNameOf(c.valueName), c.option);
  }
}

// This is a plain substring search, so "-speed N" carries its N: "-speed" alone would also be
// found inside "-speed-x-1".
TEST(HackOptions, HelpListsEveryOption) {
  const std::string usage = HackUsage();
  for (const char* option : {"-root", "-window-id", "-speed N", "-num-points", "-max-dist-x", "-max-dist-y",
                             "-max-frq-1", "-max-frq-2", "-speed-x-1", "-speed-x-2", "-speed-y-1", "-speed-y-2",
                             "-drawing", "-preset", "Preset10", "-fps", "-no-shm", "-seed", "-start-factors",
                             "-wayland", "-x11", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW", "SIGUSR1"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// The rows fix an order of precedence: -wayland or -x11 first, then -window-id, -root,
// XSCREENSAVER_WINDOW and last WAYLAND_DISPLAY. An empty WAYLAND_DISPLAY counts as unset. The
// reason is checked along with the system, so a right choice made on the wrong grounds fails too.
TEST(DisplayChoice, WaylandInAWaylandSessionUnlessTheDaemonStartedIt) {
  static const struct {
    const char* line;
    // Null means the variable is unset, which is kept apart from set but empty.
    const char* waylandDisplay;
    const char* daemonWindow;
    DisplaySystem system;
    const char* why;
  } cases[] = {
      {"", nullptr, nullptr, DisplaySystem::kX11, "WAYLAND_DISPLAY is not set"},
      {"", "", nullptr, DisplaySystem::kX11, "WAYLAND_DISPLAY is not set"},
      {"", "wayland-1", nullptr, DisplaySystem::kWayland, "WAYLAND_DISPLAY is set"},
      {"-speed 2 -fps", "wayland-1", nullptr, DisplaySystem::kWayland, "WAYLAND_DISPLAY is set"},
      {"-root", "wayland-1", nullptr, DisplaySystem::kX11, "-root was given"},
      {"--root", "wayland-1", "0x600001", DisplaySystem::kX11, "-root was given"},
      {"-window-id 77", "wayland-1", nullptr, DisplaySystem::kX11, "-window-id was given"},
      {"-root -window-id 77", "wayland-1", nullptr, DisplaySystem::kX11, "-window-id was given"},
      {"", "wayland-1", "0x600001", DisplaySystem::kX11, "XSCREENSAVER_WINDOW is set"},
      {"-wayland", nullptr, nullptr, DisplaySystem::kWayland, "-wayland was given"},
      {"--wayland", nullptr, "0x600001", DisplaySystem::kWayland, "-wayland was given"},
      {"-x11", "wayland-1", nullptr, DisplaySystem::kX11, "-x11 was given"},
      {"--x11 -root", nullptr, nullptr, DisplaySystem::kX11, "-x11 was given"},
  };
  for (const auto& c : cases) {
    // Null must be replaced before joining, because appending a null C string to a std::string is
    // undefined.
    SCOPED_TRACE(std::string(c.line) + " / WAYLAND_DISPLAY " + (c.waylandDisplay ? c.waylandDisplay : "unset") +
                 " / XSCREENSAVER_WINDOW " + (c.daemonWindow ? c.daemonWindow : "unset"));
    // The environment comes in as a value, so the result does not depend on the session the tests
    // run in.
    const DisplayChoice choice = ChooseDisplaySystem(ParseHackOptions(Words(c.line)), {c.waylandDisplay, c.daemonWindow});
    EXPECT_EQ(choice.system, c.system);
    EXPECT_EQ(choice.why, c.why);
  }
}

// Either order of the two options gives the same message. These messages spell the options with
// one dash even where two were typed, unlike those for bad values.
TEST(DisplayChoice, RefusesWaylandWithAnX11Option) {
  static const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"-wayland -x11", "-wayland and -x11 exclude each other"},
      {"-x11 --wayland", "-wayland and -x11 exclude each other"},
      {"-wayland -root", "-root: an X11 option, not for -wayland"},
      {"-window-id 5 -wayland", "-window-id: an X11 option, not for -wayland"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      ChooseDisplaySystem(ParseHackOptions(Words(c.line)), {"wayland-1", nullptr});
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// An explicit -window-id wins over the daemon's window, and the daemon's window is used even
// without -root. Only when neither is there does -root decide between the root window and an own
// one.
TEST(TargetChoice, TheDaemonsWindowStandsForTheRoot) {
  static const struct {
    const char* line;
    const char* daemonWindow;
    TargetChoice::Kind kind;
    // Zero where no window was named; it can't be confused with a given id, since ParseWindowId
    // refuses 0.
    std::uint32_t id;
  } cases[] = {
      {"", nullptr, TargetChoice::Kind::kOwnWindow, 0},
      {"-root", nullptr, TargetChoice::Kind::kRootWindow, 0},
      {"--root", "0x600001", TargetChoice::Kind::kGivenWindow, 0x600001},
      {"", "0x600001", TargetChoice::Kind::kGivenWindow, 0x600001},
      {"-window-id 77", "0x600001", TargetChoice::Kind::kGivenWindow, 77},
      {"-root -window-id 77", nullptr, TargetChoice::Kind::kGivenWindow, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " / " + (c.daemonWindow ? c.daemonWindow : "unset"));
    const TargetChoice choice = ChooseTarget(ParseHackOptions(Words(c.line)), c.daemonWindow);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.windowId, c.id);
  }
}

// Empty is an error here, while null would mean that the daemon named no window. The default
// options hold no window id, so the daemon's text has to be read.
TEST(TargetChoice, RefusesADaemonWindowThatIsNoId) {
  EXPECT_THROW(ChooseTarget(HackOptions{}, "window"), std::invalid_argument);
  EXPECT_THROW(ChooseTarget(HackOptions{}, ""), std::invalid_argument);
}

// The daemon's settings dialog offers what the program accepts, with the same defaults.
TEST(SettingsDescription, OffersEachStoredIntegerWithTheDialogsRange) {
  std::ifstream file(TIDEWISP_X11_XML);
  ASSERT_TRUE(file) << TIDEWISP_X11_XML;
  // The parentheses around the first iterator keep this from being parsed as the declaration of a
  // function.
  const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Going through the program's own table means that a setting added there fails here until the
  // description has an entry for it.
  for (const IntegerSetting& setting : kIntegerSettings) {
    SCOPED_TRACE(setting.name);
    // The " %" right after the name keeps --speed from matching --speed-x-1. [^>]* can't leave the
    // element, so the numbers belong to the same entry as the name; low, high and default must
    // stand in that order.
    const std::regex number("arg=\"--" + OptionNameOf(setting.name) + " %\"[^>]*low=\"(-?[0-9]+)\" high=\"(-?[0-9]+)\" default=\"(-?[0-9]+)\"");
    std::smatch match;
    // Has to stop the test on failure: without a match the groups are empty, and std::stoi throws
    // on an empty text.
    ASSERT_TRUE(std::regex_search(xml, match, number));
    EXPECT_EQ(std::stoi(match[1]), setting.dialogMin);
    EXPECT_EQ(std::stoi(match[2]), setting.dialogMax);
    EXPECT_EQ(std::stoi(match[3]), setting.defaultValue);
  }
  // The quotes on both sides ask for a whole attribute value, so --root is not found as part of a
  // longer one.
  for (const char* arguments : {"--preset Preset10", "--preset Reset", "--drawing points", "--fps", "--root"}) {
    EXPECT_NE(xml.find(std::string("\"") + arguments + "\""), std::string::npos) << arguments;
  }
}

}  // namespace
