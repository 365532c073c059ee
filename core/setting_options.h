#pragma once

#include <string>
#include <string_view>

#include "core/program_options.h"
#include "core/saver_settings.h"

// The stored settings as command-line options, read from the settings table: -preset NAME, one
// option per stored integer with the range the dialog offers, and -drawing lines|points. They change
// `settings`, which keeps what they do not set (the defaults, for a new record).
void AddSettingOptions(ProgramOptions& options, TSaverSettings& settings);

// The option that sets a stored integer: its value name in lower case, a dash before each further
// word and each digit (NumPoints -> num-points, SpeedX1 -> speed-x-1).
std::string OptionNameOf(std::string_view valueName);
