/*
 * Builds one option table and uses it twice: ParseHackOptions() runs the arguments through it, and
 * HackUsage() prints its help text. The table writes straight into a HackOptions that the caller
 * owns. Window ids pass through ParseWindowId(), whose empty answer becomes an exception here.
 */
#include "hack/hack_options.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "core/program_options.h"
#include "core/setting_options.h"
#include "core/settings_rule.h"
#include "wave/frame_delay.h"

namespace {

constexpr std::uint32_t kLargestResourceId = 0x1FFFFFFF;

// The program's options over `options`, which the parser fills in.
ProgramOptions HackOptionsOver(HackOptions& options) {
  // The -window-id callback below keeps a reference to `options`, so the returned parser must not
  // be used after that object is gone.
  ProgramOptions parser("-");
  parser.AddText("Display system:");
  parser.AddFlag("wayland", options.wayland,
                 "a Wayland client: full screen on every output until a key, a button, a\n"
                 "touch or more than six pointer motions within two seconds");
  parser.AddFlag("x11", options.x11, "an X11 program (below)");
  parser.AddText("  (neither)            Wayland when WAYLAND_DISPLAY is set and neither -root, -window-id nor\n"
                 "                       XSCREENSAVER_WINDOW says that the X screen-saver daemon started it;\n"
                 "                       else X11\n\nWhere it draws on X11:");
  parser.AddFlag("root", options.root,
                 "the window in XSCREENSAVER_WINDOW when that is set (the daemon starts\nits hacks so), else the "
                 "root window");
  parser.AddValue("window-id", "ID", "the window ID, decimal or hexadecimal after 0x", [&options](const std::string& text) {
    options.windowId = ParseWindowId(text);
    if (!options.windowId) throw std::invalid_argument("'" + text + "' is not a window id (decimal, or hexadecimal after 0x)");
  });
  parser.AddText("  (neither)            the window in XSCREENSAVER_WINDOW when that is set, else a 1024x768\n"
                 "                       window of its own; closing it ends the program\n\nThe figure:");
  AddSettingOptions(parser, options.settings);
  parser.AddText("\nOther:");
  parser.AddFlag("fps", options.showFrameRate, "show frames per second in the top left corner");
  parser.AddFlag("no-shm", options.plainPutImage,
                 "on X11, present with plain XPutImage even where shared memory is offered");
  parser.AddFlag("print-frame-rate", options.printFrameRate,
                 "at the end, print frames per second and processor time per second\n"
                 "(on Wayland also on SIGUSR1, the frames so far)");
  AddFixedStartOptions(parser, options.start);
  return parser;
}

}  // namespace

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  std::uint32_t id = 0;
  const char* end = text.data() + text.size();
  // A bare "0x" is too short to count as hexadecimal; it is then read as decimal, stops at the x
  // and is refused.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  // from_chars skips no spaces, accepts no plus sign and reports overflow as an error. "0x1a"
  // gives 26, while "12ab" stops at the a, short of `end`, and is refused.
  const auto [stop, error] = std::from_chars(first, end, id, hex ? 16 : 10);
  if (text.empty() || error != std::errc() || stop != end || id == 0 || id > kLargestResourceId) return std::nullopt;
  return id;
}

HackOptions ParseHackOptions(const std::vector<std::string>& arguments) {
  HackOptions options;
  // A false result from Parse() is taken as a request for help. The temporary parser is gone by
  // the end of this statement, before `options` is returned.
  options.help = !HackOptionsOver(options).Parse(arguments);
  return options;
}

std::string HackUsage() {
  // Only gives the table something to refer to; nothing is parsed into it.
  HackOptions unused;
  return "Usage: tidewisp [OPTION]...\n"
         "Draws the Tidewisp wave full screen on every output of a Wayland session, or in an X window\n"
         "as a display hack for the X screen-saver daemon.\n"
         "Options take one dash or two and apply from left to right, so a value given after -preset\n"
         "changes the preset's.\n"
         "\n" +
         HackOptionsOver(unused).Usage() +
         "\n"
         "SIGTERM or SIGINT, or its X window going away, ends it with status 0; bad options with 2;\n"
         "a display it cannot draw on with 1.\n";
}

std::chrono::milliseconds PauseBetweenSteps(const HackOptions& options) {
  // The number FrameDelay() gives is taken as milliseconds.
  return std::chrono::milliseconds(FrameDelay(SettingsReading{options.settings, true}));
}
