/*
 * Turns the program's arguments into a HackOptions and writes the help text that describes them.
 * Each argument loses its one or two dashes and is tried first as a flag, then as an option that
 * takes the next argument as its value. Option names for the integer settings are derived from the
 * table kIntegerSettings, which parsing and the help text both read, so the names and ranges they
 * use agree. Input refused here leaves as std::invalid_argument, so the caller gets no partly
 * filled result.
 */
#include "x11/hack_options.h"

#include <cctype>
#include <stdexcept>

#include "core/presets.h"

namespace {

// X resource ids keep the top three of their 32 bits clear, so a larger number cannot name a
// window.
constexpr std::uint32_t kLargestResourceId = 0x1FFFFFFF;

// Never returns, which is why DrawingValue can end with a call to it. The option is passed as
// typed, dashes included.
[[noreturn]] void Refuse(const std::string& option, const std::string& why) {
  throw std::invalid_argument(option + ": " + why);
}

std::string PresetNames() {
  std::string names;
  for (const TPreset& preset : kPresets) (names += ' ') += preset.Name;
  return names;
}

// The cast matters: std::tolower is undefined for a negative char.
std::string Lowered(std::string_view text) {
  std::string lowered;
  for (const char c : text) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// Both ends of the range are allowed, and a number outside it is refused, not clamped.
std::int32_t SettingValue(const std::string& option, const std::string& text, const IntegerSetting& setting) {
  const std::string range = std::to_string(setting.dialogMin) + " to " + std::to_string(setting.dialogMax);
  std::int32_t value = 0;
  if (!ParseWhole(text, value)) Refuse(option, "'" + text + "' is not a whole number (" + range + ")");
  if (value < setting.dialogMin || value > setting.dialogMax) Refuse(option, "'" + text + "' is outside " + range);
  return value;
}

// Compares without regard to case but returns the constant's own spelling, so the setting is
// stored in one form per choice.
std::string DrawingValue(const std::string& option, const std::string& text) {
  const std::string lowered = Lowered(text);
  if (lowered == Lowered(kDefaultDrawing)) return std::string(kDefaultDrawing);
  if (lowered == Lowered(kPointsDrawing)) return std::string(kPointsDrawing);
  Refuse(option, "'" + text + "' is neither lines nor points");
}

// The stored integer an option name sets, or nullptr.
const IntegerSetting* SettingOfOption(std::string_view name) {
  for (const IntegerSetting& setting : kIntegerSettings) {
    if (OptionNameOf(setting.name) == name) return &setting;
  }
  return nullptr;
}

// Has to know the same names as TakeValue. A name known only there would be refused as unknown;
// one known only here would use up the next argument and change nothing.
bool TakesValue(const std::string& name) {
  return name == "window-id" || name == "preset" || name == "drawing" || IsFixedStartOption(name) ||
         SettingOfOption(name) != nullptr;
}

// Returns false with the options untouched when the name is no flag, so the caller can try it as
// an option with a value. A flag can only be switched on; repeating it changes nothing.
bool TakeFlag(const std::string& name, HackOptions& options) {
  bool* const flag = name == "root"               ? &options.root
                     : name == "fps"              ? &options.showFrameRate
                     : name == "no-shm"           ? &options.plainPutImage
                     : name == "print-frame-rate" ? &options.printFrameRate
                     : name == "help" || name == "h" ? &options.help
                                                     : nullptr;
  if (flag == nullptr) return false;
  *flag = true;
  return true;
}

void TakeValue(const std::string& option, const std::string& name, const std::string& value, HackOptions& options) {
  if (name == "window-id") {
    options.windowId = ParseWindowId(value);
    if (!options.windowId) Refuse(option, "'" + value + "' is not a window id (decimal, or hexadecimal after 0x)");
  } else if (name == "preset") {
    const TPreset* preset = PresetNamed(value);
    if (preset == nullptr) Refuse(option, "no preset named '" + value + "' (one of:" + PresetNames() + ")");
    options.settings = WithPreset(options.settings, *preset);
  } else if (name == "drawing") {
    options.settings.Drawing = DrawingValue(option, value);
  } else if (TakeFixedStartOption(name, option, value, options.start)) {
  } else if (const IntegerSetting* setting = SettingOfOption(name)) {
    // The table row holds a pointer to member, so this one line stores whichever integer the row
    // describes.
    options.settings.*setting->field = SettingValue(option, value, *setting);
  }
}

}  // namespace

// Puts a dash before each capital or digit except at the start, then lowers the letter: LineWidth
// gives line-width, and Point12 gives point-1-2.
std::string OptionNameOf(std::string_view valueName) {
  std::string name;
  for (const char c : valueName) {
    const auto byte = static_cast<unsigned char>(c);
    if (!name.empty() && (std::isupper(byte) != 0 || std::isdigit(byte) != 0)) name += '-';
    name += static_cast<char>(std::tolower(byte));
  }
  return name;
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
  std::uint32_t id = 0;
  const char* end = text.data() + text.size();
  // std::from_chars accepts no 0x prefix, so it is skipped by hand. A bare 0x is too short to
  // count as hexadecimal and fails as decimal at the x.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* first = text.data() + (hex ? 2 : 0);
  const auto [stop, error] = std::from_chars(first, end, id, hex ? 16 : 10);
  // Requiring stop to reach the end refuses 12abc, which would otherwise pass as 12. Overflow of
  // 32 bits shows in error, and zero is X's value for no window.
  if (text.empty() || error != std::errc() || stop != end || id == 0 || id > kLargestResourceId) return std::nullopt;
  return id;
}

HackOptions ParseHackOptions(const std::vector<std::string>& arguments) {
  HackOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const std::size_t dashes = option.rfind("--", 0) == 0 ? 2 : option.rfind('-', 0) == 0 ? 1 : 0;
    if (dashes == 0 || option.size() == dashes) Refuse(option, "unknown argument (options begin with -)");
    const std::string name = option.substr(dashes);
    if (TakeFlag(name, options)) continue;
    if (!TakesValue(name)) Refuse(option, "unknown option (see -help)");
    if (i + 1 >= arguments.size()) Refuse(option, "needs a value");
    // The next argument is taken whatever it looks like: -window-id -root complains of a bad id
    // and does not set the root flag.
    TakeValue(option, name, arguments[++i], options);
  }
  return options;
}

std::string HackUsage() {
  std::string settings;
  for (const IntegerSetting& setting : kIntegerSettings) {
    const std::string name = OptionNameOf(setting.name);
    // Padding lines the ranges up: a name of 5 letters gets 12 spaces, one of 16 gets one. Longer
    // names still get one space.
    settings += "  -" + name + " N" + std::string(name.size() < 17 ? 17 - name.size() : 1, ' ') +
                std::to_string(setting.dialogMin) + " to " + std::to_string(setting.dialogMax) + ", default " +
                std::to_string(setting.defaultValue) + "\n";
  }
  return "Usage: tidewisp [OPTION]...\n"
         "Draws the Tidewisp wave in an X window, as a display hack for the X screen-saver daemon.\n"
         "Options take one dash or two and apply from left to right, so a value given after -preset\n"
         "changes the preset's.\n"
         "\n"
         "Where it draws:\n"
         "  -root                the window in XSCREENSAVER_WINDOW when that is set (the daemon starts\n"
         "                       its hacks so), else the root window\n"
         "  -window-id ID        the window ID, decimal or hexadecimal after 0x\n"
         "  (neither)            the window in XSCREENSAVER_WINDOW when that is set, else a 1024x768\n"
         "                       window of its own; closing it ends the program\n"
         "\n"
         "The figure:\n"
         "  -preset NAME         the ten values of a preset (all but the speed), one of:\n"
         "                      " + PresetNames() + "\n" +
         settings +
         "  -drawing lines|points\n"
         "                       lines between the points (default) or the points alone\n"
         "  (speed: 0 is one frame a second, 5 as fast as the machine draws)\n"
         "\n"
         "Other:\n"
         "  -fps                 show frames per second in the top left corner\n"
         "  -no-shm              present with plain XPutImage even where shared memory is offered\n"
         "  -print-frame-rate    at the end, print frames per second and processor time per second\n"
         "  -seed S              seed of the random start (default: the clock)\n"
         "  -start-factors X1,Y1,X2,Y2\n"
         "                       put in these start factors instead of drawing them (for tests)\n"
         "  -help                this text\n"
         "\n"
         "SIGTERM or SIGINT, or its window going away, ends it with status 0; bad options with 2.\n";
}
